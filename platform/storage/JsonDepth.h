#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// No file the game reads nests lists and objects more than a few levels
// deep; this leaves room for hand-written files and nothing more.
inline constexpr int max_json_depth = 64;

// Looks through JSON text, before it is parsed, for lists and objects nested
// deeper than `max_depth` (brackets inside strings do not count). Returns
// where the nesting goes too deep, e.g. "lists and objects nested deeper than
// 64 levels at line 3, column 70", or nothing when the text stays within it.
// The parser and the printer of a parsed value would otherwise recurse as
// deep as the file goes.
std::optional<std::string> json_nesting_problem(std::string_view text, int max_depth = max_json_depth);

}  // namespace engine
