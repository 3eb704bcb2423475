#include "platform/gfx/Utf8.h"

namespace engine {

namespace {

constexpr bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The allowed range of the second byte after `lead`: narrower than 80-BF
// after E0 (overlong), ED (surrogates), F0 (overlong) and F4 (above
// U+10FFFF).
struct SecondByte {
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

constexpr SecondByte second_byte_after(unsigned char lead) {
    if (lead == 0xE0) return {0xA0, 0xBF};
    if (lead == 0xED) return {0x80, 0x9F};
    if (lead == 0xF0) return {0x90, 0xBF};
    if (lead == 0xF4) return {0x80, 0x8F};
    return {};
}

// How many bytes follow a valid lead byte; 0 for one that cannot begin a
// sequence (a continuation byte, C0/C1 which could only be overlong, and
// F5-FF which would be above U+10FFFF).
constexpr int continuation_count(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

constexpr char32_t lead_bits(unsigned char lead, int following) {
    const unsigned mask = following == 1 ? 0x1F : following == 2 ? 0x0F : 0x07;
    return lead & mask;
}

}  // namespace

Utf8Character next_utf8_character(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return {lead, true};
    const Utf8Character invalid{replacement_character, false};
    const int following = continuation_count(lead);
    if (following == 0) return invalid;
    char32_t code_point = lead_bits(lead, following);
    for (int i = 0; i < following; ++i) {
        if (pos >= text.size()) return invalid;
        const auto byte = static_cast<unsigned char>(text[pos]);
        const SecondByte range = i == 0 ? second_byte_after(lead) : SecondByte{};
        if (!is_continuation(byte) || byte < range.low || byte > range.high) return invalid;
        code_point = (code_point << 6) | (byte & 0x3F);
        ++pos;
    }
    return {code_point, true};
}

}  // namespace engine
