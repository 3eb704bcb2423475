/*
 * Keeps the language tables in the order they were added and finds each text through a chain of
 * fallbacks ending at the key itself. Switching and looking up compare language codes exactly;
 * only choose() ignores case and treats an underscore as a hyphen. It returns a code as stored, or
 * English, so its result can go straight to set_language().
 */
#include "platform/ui/Texts.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// "pt_BR" and "PT-br" name the same locale as "pt-BR".
std::string normalised(std::string_view locale) {
    std::string out;
    for (char c : locale) out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string primary(std::string_view locale) {
    const std::string n = normalised(locale);
    // Without a hyphen find gives npos and the whole name is kept: "pt-br" becomes "pt", "fr"
    // stays "fr".
    return n.substr(0, n.find('-'));
}

const std::string* lookup(const TextTable& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

void Texts::add(const std::string& code, TextTableFile table) {
    // Replacing in place keeps the language's position, which decides between equal matches in
    // choose().
    for (Language& l : languages_)
        if (l.code == code) {
            l.table = std::move(table);
            return;
        }
    languages_.push_back({code, std::move(table)});
}

const Texts::Language* Texts::find(std::string_view code) const {
    for (const Language& l : languages_)
        if (l.code == code) return &l;
    return nullptr;
}

std::vector<std::string> Texts::languages() const {
    std::vector<std::string> codes;
    for (const Language& l : languages_) codes.push_back(l.code);
    return codes;
}

std::string Texts::language_name(std::string_view code) const {
    const Language* l = find(code);
    return l && !l->table.language.empty() ? l->table.language : std::string(code);
}

bool Texts::set_language(std::string_view code) {
    if (!has(code)) return false;
    current_ = std::string(code);
    return true;
}

// Must search the same tables as text(), or the two would disagree about which keys exist.
bool Texts::has_text(std::string_view key) const {
    if (const Language* l = find(current_); l && lookup(l->table.texts, key)) return true;
    if (const Language* l = find(english); l && lookup(l->table.texts, key)) return true;
    return lookup(built_in_, key) != nullptr;
}

std::string Texts::text(std::string_view key, const TextArgs& args) const {
    // With English in use its table is searched twice, harmlessly. An entry holding an empty
    // string counts as found and stops the fallback.
    for (std::string_view code : {std::string_view(current_), std::string_view(english)})
        if (const Language* l = find(code))
            if (const std::string* t = lookup(l->table.texts, key)) return format_text(*t, args);
    if (const std::string* t = lookup(built_in_, key)) return format_text(*t, args);
    return std::string(key);
}

std::string Texts::choose(const std::vector<std::string>& preferred) const {
    // Each preference is tried both ways before the next: for "de-AT" then "fr", with tables "fr"
    // and "de", the result is "de", although "fr" matches exactly.
    for (const std::string& wanted : preferred) {
        const std::string exact = normalised(wanted);
        for (const Language& l : languages_)
            if (normalised(l.code) == exact) return l.code;
        const std::string language = primary(wanted);
        if (language.empty()) continue;
        for (const Language& l : languages_)
            if (primary(l.code) == language) return l.code;
    }
    // Returned even when no English table was added, in which case set_language() refuses it.
    return english;
}

}  // namespace engine
