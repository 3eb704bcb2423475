/*
 * Refuses text with a NUL byte, saying where the first one is, and leaves NUL-free text to the
 * nesting check.
 */
#include "platform/storage/JsonInput.h"

#include "platform/storage/JsonDepth.h"

namespace engine {

std::optional<std::string> json_input_problem(std::string_view text) {
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        const auto before = text.substr(0, nul);
        std::size_t line = 1;
        for (char c : before) line += c == '\n';
        const auto line_start = before.rfind('\n');
        // Columns count bytes from 1: for "ab\ncd\0", nul is 5 and line_start 2, giving column 3.
        const auto column = line_start == std::string_view::npos ? nul + 1 : nul - line_start;
        return "a NUL byte at line " + std::to_string(line) + ", column " + std::to_string(column) +
               " (a JSON text holds none)";
    }
    return json_nesting_problem(text);
}

}  // namespace engine
