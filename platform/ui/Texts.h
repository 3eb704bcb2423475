#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextTable.h"

namespace engine {

// The shown texts of every language the game has, and the one in use. A
// text missing from the language in use comes from English, then from the
// game's built-in English, then shows its key: the game always shows words.
class Texts {
public:
    static constexpr const char* english = "en";

    explicit Texts(TextTable built_in) : built_in_(std::move(built_in)) {}

    // Adds (or replaces) a language's table; languages keep the order added.
    void add(const std::string& code, TextTableFile table);
    bool has(std::string_view code) const { return find(code) != nullptr; }
    std::vector<std::string> languages() const;
    // The language's own name ("Deutsch"), or its code when it has none.
    std::string language_name(std::string_view code) const;

    const std::string& language() const { return current_; }
    // False, and the language kept, for a code the game has no table for.
    bool set_language(std::string_view code);

    std::string text(std::string_view key, const TextArgs& args = {}) const;
    bool has_text(std::string_view key) const;

    // The first of `preferred` (locale names such as "de-AT", "pt_BR",
    // "fr") the game has a table for: the exact name first, then any
    // table of the same language ("de-AT" -> "de", "pt" -> "pt-BR");
    // English when none matches.
    std::string choose(const std::vector<std::string>& preferred) const;

private:
    struct Language {
        std::string code;
        TextTableFile table;
    };
    const Language* find(std::string_view code) const;
    TextTable built_in_;
    std::vector<Language> languages_;
    std::string current_ = english;
};

}  // namespace engine
