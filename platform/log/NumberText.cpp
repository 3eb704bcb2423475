/*
 * Writes a float as its shortest text that reads back the same, through std::to_chars where the
 * library has it and otherwise by trying printf precisions in turn.
 */
#include "platform/log/NumberText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace engine {

std::string number_text(float value) {
#if defined(__cpp_lib_to_chars)
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating NUL, so the string is built from the end pointer.
    return std::string(text, end);
#else
    return number_text_by_printf(value);
#endif
}

// Like to_chars: the fewest significant digits that read back as the same
// float, written plain or with an exponent, whichever is shorter (plain on
// a tie).
std::string number_text_by_printf(float value) {
    char scientific[32];
    // Nine significant digits are enough to tell any two finite floats apart, so the search need
    // not go further.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(scientific, nullptr) == value) break;
    }
    const std::string text = scientific;
    const std::size_t e = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int count = static_cast<int>(digits.size());
    std::string plain = negative ? "-" : "";
    // For -12.5 the search stops at "-1.25e+01": digits "125", exponent 1, so the point goes after
    // two digits. An exponent of 2 or more would need no point, only zeros added at the end.
    if (exponent >= count - 1)
        plain += digits + std::string(static_cast<std::size_t>(exponent - (count - 1)), '0');
    else if (exponent >= 0)
        plain += digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                 digits.substr(static_cast<std::size_t>(exponent) + 1);
    else
        plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    // 10000 ties with "1e+04" at five characters and stays plain; 100000 is longer than "1e+05"
    // and gives way to it.
    return plain.size() <= text.size() ? plain : text;
}

}  // namespace engine
