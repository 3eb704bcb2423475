#pragma once
#include <string>

namespace engine {

// The shortest text that reads back as exactly `value` ("45", "-12.5").
std::string number_text(float value);
// The same by printf, for a library without to_chars for floats (the
// browser build's).
std::string number_text_by_printf(float value);

}  // namespace engine
