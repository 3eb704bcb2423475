#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The numbers and names a shown text is filled with, by placeholder name:
// {{"level", "3"}} fills "Level {level}".
using TextArgs = std::vector<std::pair<std::string, std::string>>;

// The texts of one language by key ("shop.buy").
using TextTable = std::map<std::string, std::string, std::less<>>;

// `pattern` with each "{name}" replaced by its value in `args`. A
// placeholder `args` lacks, or a brace that opens none, is shown as written:
// a table's mistake shows on screen and never stops the game.
std::string format_text(std::string_view pattern, const TextArgs& args);

// The placeholder names a text uses ("{price} coins" -> {"price"}).
std::set<std::string> placeholders_of(std::string_view pattern);

// A text table file: {"language": "Deutsch", "texts": {"menu.play": "Spielen", ...}}.
// Nothing, with the mistakes in `errors` naming `file`, when it is broken.
struct TextTableFile {
    std::string language;  // the language's own name, as the options show it
    TextTable texts;
};
std::optional<TextTableFile> parse_text_table(std::string_view json, const std::string& file,
                                              std::vector<std::string>& errors);

}  // namespace engine
