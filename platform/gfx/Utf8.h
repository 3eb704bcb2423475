#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// One character read from UTF-8 text.
struct Utf8Character {
    char32_t code_point = 0;  // U+FFFD when the bytes are not a character
    bool valid = true;
};

// Reads the character starting at `pos` and moves `pos` past it. A
// sequence that is not UTF-8 (a stray continuation byte, an overlong
// form, a surrogate, a value above U+10FFFF, or one cut short by the end
// or by another character's first byte) reads as one invalid character:
// the bytes up to where it went wrong, at least one. Never reads past
// the end; `pos` must be below text.size().
Utf8Character next_utf8_character(std::string_view text, std::size_t& pos);

// U+FFFD, what an invalid sequence reads as.
inline constexpr char32_t replacement_character = U'\uFFFD';

}  // namespace engine
