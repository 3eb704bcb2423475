#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

// Text from a file, fit for one log line: control characters are written as
// escapes ("\n", "\t", "\u0000"), and text longer than `longest` bytes is cut
// (between characters) and ends with "...".
std::string printable(std::string_view text, std::size_t longest = std::numeric_limits<std::size_t>::max());

}  // namespace engine
