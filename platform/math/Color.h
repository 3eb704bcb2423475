/*
 * Defines a float colour, opaque white by default, with channel-wise multiplication for tinting,
 * and the conversions from and to 8-bit channels.
 */
#pragma once
#include <cstdint>

namespace engine {

// A colour with float channels 0..1, as tints and UI colours use.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color from_rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

inline std::uint8_t to_byte(float channel) {
    if (!(channel > 0)) return 0;  // also NaN
    float c = channel > 1 ? 1 : channel;
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 128, and 1 gives 255.5, cut to 255.
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

}  // namespace engine
