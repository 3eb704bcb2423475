// What every fuzz target shares: a problem aborts the run with its text, so
// libFuzzer keeps the input; and the check that a reader's messages are
// single lines naming their source.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline int report(const std::optional<std::string>& problem) {
    if (problem) {
        std::fprintf(stderr, "problem: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}

// Whether `line` can go into the log as one line: no control characters.
inline bool one_line(std::string_view line) {
    for (unsigned char c : line)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// The first of `lines` that does not begin with `source` or is not one line.
inline std::optional<std::string> badly_placed(const std::vector<std::string>& lines, std::string_view source) {
    for (const std::string& line : lines) {
        if (!line.starts_with(source)) return "a message that does not name " + std::string(source) + ": " + line;
        if (!one_line(line)) return "a message over more than one line or with control characters: " + line;
    }
    return std::nullopt;
}

// A reader that takes the input or refuses it, never both or neither.
inline std::optional<std::string> taken_or_refused(bool taken, const std::vector<std::string>& errors,
                                                   std::string_view what) {
    if (taken != errors.empty()) return std::string(what) + " both taken and refused, or refused without a reason";
    return std::nullopt;
}

}  // namespace fuzz
