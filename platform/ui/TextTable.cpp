/*
 * Fills named placeholders in text patterns and reads one language's table of texts from JSON.
 * Filling a pattern and listing its names share one scanner, so both agree on what counts as a
 * placeholder. Parsing gathers mistakes in the caller's list and hands back a table only when it
 * found none.
 */
#include "platform/ui/TextTable.h"

#include <cctype>
#include <optional>

#include "platform/storage/ContentFieldReader.h"

namespace engine {

namespace {

// The placeholder starting at `open` ("{name}"), or nothing when the brace
// opens none: a name is letters, digits and underscores.
std::optional<std::string_view> placeholder_at(std::string_view pattern, std::size_t open) {
    std::size_t end = open + 1;
    // The cast matters because isalnum is undefined for negative char values, which bytes above
    // 127 can be.
    while (end < pattern.size() && (std::isalnum(static_cast<unsigned char>(pattern[end])) || pattern[end] == '_'))
        ++end;
    // Rejects "{}", a brace never closed, and names cut short by another character, as in "{a b}".
    if (end == open + 1 || end >= pattern.size() || pattern[end] != '}') return std::nullopt;
    return pattern.substr(open + 1, end - open - 1);
}

const std::string* value_of(const TextArgs& args, std::string_view name) {
    // The first pair wins when a name is given twice.
    for (const auto& [key, value] : args)
        if (key == name) return &value;
    return nullptr;
}

}  // namespace

std::string format_text(std::string_view pattern, const TextArgs& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{')
            if (auto name = placeholder_at(pattern, i))
                if (const std::string* value = value_of(args, *name)) {
                    out += *value;
                    // Lands on the closing brace, and the loop's ++i steps past it: in "Level
                    // {level}", i goes from 6 to 12. The inserted value is never scanned, so
                    // braces inside it stay literal.
                    i += name->size() + 1;
                    continue;
                }
        out += pattern[i];
    }
    return out;
}

std::set<std::string> placeholders_of(std::string_view pattern) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] == '{')
            if (auto name = placeholder_at(pattern, i)) names.emplace(*name);
    return names;
}

std::optional<TextTableFile> parse_text_table(std::string_view json, const std::string& file,
                                              std::vector<std::string>& errors) {
    ContentErrors problems(errors, file);
    auto value = parse_content_object(json, problems, "a text table {\"language\": ..., \"texts\": {...}}");
    if (!value) return std::nullopt;
    ContentFieldReader reader(*value, problems);
    TextTableFile table;
    if (!reader.has("language"))
        reader.missing("language", "the language's own name");
    else
        reader.text("language", table.language);
    std::map<std::string, std::string> texts;
    if (!reader.has("texts"))
        reader.missing("texts", "the texts by key");
    else
        reader.text_map("texts", texts);
    reader.finish();
    // Tested only after both fields were tried, so one pass can report more than one mistake.
    if (problems.count() > 0) return std::nullopt;
    table.texts.insert(texts.begin(), texts.end());
    return table;
}

}  // namespace engine
