/*
 * Scans the text once with a depth counter and no recursion, so the check itself cannot exhaust
 * the stack.
 */
#include "platform/storage/JsonDepth.h"

namespace engine {

std::optional<std::string> json_nesting_problem(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false, escaped = false;
    std::size_t line = 1, line_start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '\n') {
            ++line;
            line_start = i + 1;
        } else if (c == '[' || c == '{') {
            // The outermost bracket is level 1, so with a limit of 64 the 65th open bracket is
            // reported.
            if (++depth > max_depth)
                return "lists and objects nested deeper than " + std::to_string(max_depth) + " levels at line " +
                       std::to_string(line) + ", column " + std::to_string(i - line_start + 1);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace engine
