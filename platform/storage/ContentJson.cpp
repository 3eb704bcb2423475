/*
 * Parses content JSON and words the messages about it. parse_content_json() screens the text, then
 * runs nlohmann's parser with a callback that keeps a JsonPath in step with it, so repeated keys
 * and unusable numbers can be named by their path. Syntax errors are placed by line and column
 * instead. parse_content_object() adds a check of the outermost value, and the remaining functions
 * quote values and names at a bounded length.
 */
#include "platform/storage/ContentJson.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "platform/storage/JsonInput.h"
#include "platform/storage/PrintableText.h"

namespace engine {
namespace {

using json = ContentValue;

// Where the parser stands, so a field given twice can be named by its path.
class JsonPath {
public:
    void begin(bool array) {
        // The enclosing list is stepped before the new frame is pushed; afterwards the step would
        // count in the new list itself. Indexes start at -1, so in [[7, 8]] the 8 is at "[0][1]".
        step_into_array();
        frames_.push_back({array, -1, {}, {}});
    }
    void end() {
        if (!frames_.empty()) frames_.pop_back();
    }
    void value() { step_into_array(); }
    // Returns false when the open object already had this key.
    bool key(const std::string& key) {
        if (frames_.empty() || frames_.back().array) return true;
        // Stored even when the key is a repeat, so text() called right after names the repeated
        // field.
        frames_.back().key = key;
        return frames_.back().keys.insert(key).second;
    }
    // The path of the value being read. `reading` counts a list's element
    // whose value has not ended yet (the parser stopped inside it).
    std::string text(bool reading = false) const {
        std::string out;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.array) {
                const bool innermost = i + 1 == frames_.size();
                // A plain element is counted only once it has been read. When the parser fails on
                // the second value of [1, 1e999] the index is still 0, and `reading` makes it
                // "[1]". Outer lists were already stepped by begin(), so they get no correction.
                out += "[" + std::to_string(f.index + (reading && innermost ? 1 : 0)) + "]";
            } else {
                if (!out.empty()) out += ".";
                out += f.key;
            }
        }
        return out;
    }

private:
    struct Frame {
        bool array;
        int index;
        std::string key;
        std::set<std::string> keys;
    };
    void step_into_array() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

// nlohmann's message without its "[json.exception...] " tag.
std::string plain_message(const char* what) {
    std::string text = what;
    if (!text.empty() && text.front() == '[') {
        auto close = text.find("] ");
        if (close != std::string::npos) text.erase(0, close + 2);
    }
    return text;
}

// nlohmann's description of a syntax error, without its own place.
std::string syntax_problem(const char* what) {
    std::string text = plain_message(what);
    auto column = text.find("column ");
    auto colon = column == std::string::npos ? std::string::npos : text.find(": ", column);
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

// Line and column (both from 1) of the last character the parser read
// before it gave up, passing over the blanks it read after the culprit.
std::pair<std::size_t, std::size_t> place_of(std::string_view text, std::size_t bytes_read) {
    if (text.empty()) return {1, 1};
    // The parser's count starts at 1 and can run past the end when the text stops too early, hence
    // the clamp to the last character.
    std::size_t at = std::min(bytes_read > 0 ? bytes_read - 1 : 0, text.size() - 1);
    while (at > 0 && std::isspace(static_cast<unsigned char>(text[at]))) --at;
    std::size_t line = 1, line_start = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') ++line, line_start = i + 1;
    return {line, at - line_start + 1};
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<json> parse_content_json(std::string_view text, ContentErrors& errors) {
    if (auto refused = json_input_problem(text)) {
        errors.add({}, *refused);
        return std::nullopt;
    }
    JsonPath path;
    std::vector<std::string> twice;
    auto watch = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                path.begin(false);
                break;
            case json::parse_event_t::array_start:
                path.begin(true);
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                path.end();
                break;
            case json::parse_event_t::value:
                path.value();
                break;
            case json::parse_event_t::key:
                if (parsed.is_string() && !path.key(parsed.get<std::string>())) twice.push_back(path.text());
                break;
        }
        // Returning false would make the parser drop the value from the result.
        return true;
    };
    try {
        json value = json::parse(text.begin(), text.end(), watch);
        // Reached only when the whole text parsed; a syntax error leaves through the handlers
        // below, and repeated keys found before it are not reported.
        for (const auto& field : twice) errors.add(field, "given twice");
        if (!twice.empty()) return std::nullopt;
        return value;
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so its handler has to stand before the general
        // one.
        auto [line, column] = place_of(text, e.byte);
        errors.add({}, "bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                           syntax_problem(e.what()));
    } catch (const json::exception& e) {
        // A number too large for a double, say: named by the field it stands in.
        errors.add(path.text(true), plain_message(e.what()));
    } catch (const std::exception& e) {
        errors.add({}, std::string("cannot read: ") + e.what());
    }
    return std::nullopt;
}

std::optional<json> parse_content_object(std::string_view text, ContentErrors& errors, std::string_view expected) {
    auto value = parse_content_json(text, errors);
    if (value && !value->is_object()) {
        errors.add({}, "expected " + std::string(expected) + ", found " + value->type_name());
        return std::nullopt;
    }
    return value;
}

std::string shorten(std::string_view text, std::size_t longest) {
    return printable(text, longest);
}

std::string describe(const json& value) {
    // A message quotes a value, never a whole file's worth of it.
    constexpr std::size_t longest = 60;
    std::string text;
    try {
        // Invalid UTF-8 is replaced in the output; the default handling would throw.
        text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception&) {
        return "(unprintable)";
    }
    if (text.size() <= longest) return text;
    if (value.is_array()) return "a list of " + std::to_string(value.size()) + " values";
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " fields";
    return shorten(text, longest);
}

std::string unknown_name_message(std::string_view what, const std::string& name,
                                 const std::vector<std::string_view>& names) {
    std::string message = "unknown " + std::string(what) + " \"" + shorten(name, 60) + "\"";
    std::string near;
    std::string list;
    for (auto n : names) {
        // Only a difference in case counts as a near miss: "red" suggests "Red", while "rde" gets
        // the list of names.
        if (lower(n) == lower(name)) near = n;
        if (!list.empty()) list += ", ";
        list += n;
    }
    if (!near.empty())
        message += " (did you mean \"" + near + "\"?)";
    else
        message += " (one of: " + list + ")";
    return message;
}

}  // namespace engine
