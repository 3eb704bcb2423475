#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The check every JSON text the game reads passes before it is parsed:
// no NUL byte anywhere (the parser would take one for the end of the text
// and quietly drop what follows it), and no lists and objects nested deeper
// than the parser may recurse. Returns what is wrong and where, e.g.
// "a NUL byte at line 2, column 7 (a JSON text holds none)", or nothing.
std::optional<std::string> json_input_problem(std::string_view text);

}  // namespace engine
