#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Bytes as text of the 64 characters A-Z a-z 0-9 + /, padded with '=', so a
// binary file fits on one line of a journal.
std::string to_base64(std::string_view bytes);
// Nothing when `text` is not that (a stray character, a wrong length).
std::optional<std::string> from_base64(std::string_view text);

}  // namespace app
