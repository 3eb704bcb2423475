#pragma once
#include <string>
#include <string_view>

namespace engine {

// `text` safe to put in a log line or a message: printable ASCII stays,
// every other byte (NUL, control bytes, escape sequences, bytes of broken
// or foreign encodings) is written as \xNN, and a backslash as \\.
std::string printable(std::string_view text);

}  // namespace engine
