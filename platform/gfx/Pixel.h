#pragma once
#include <cstdint>

#include "platform/math/Color.h"

namespace engine {

// One pixel as 0xAARRGGBB (SDL_PIXELFORMAT_ARGB8888), straight (not
// premultiplied) alpha.
using Pixel = std::uint32_t;

inline constexpr Pixel transparent_pixel = 0x00000000u;
inline constexpr Pixel opaque_black = 0xFF000000u;
inline constexpr Pixel fallback_magenta = 0xFFFF00FFu;

constexpr Pixel argb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return (Pixel{a} << 24) | (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}

constexpr std::uint8_t alpha_of(Pixel p) {
    return static_cast<std::uint8_t>(p >> 24);
}
constexpr std::uint8_t red_of(Pixel p) {
    return static_cast<std::uint8_t>(p >> 16);
}
constexpr std::uint8_t green_of(Pixel p) {
    return static_cast<std::uint8_t>(p >> 8);
}
constexpr std::uint8_t blue_of(Pixel p) {
    return static_cast<std::uint8_t>(p);
}

inline Pixel to_pixel(Color c) {
    return argb(to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a));
}

constexpr Color to_color(Pixel p) {
    return Color::from_rgba8(red_of(p), green_of(p), blue_of(p), alpha_of(p));
}

// x / 255 rounded to nearest, exact for 0 <= x <= 65535.
constexpr std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Draws `src` over `dst` (source-over with straight alpha).
constexpr Pixel blend_over(Pixel dst, Pixel src) {
    const std::uint32_t sa = alpha_of(src);
    if (sa == 255) return src;
    if (sa == 0) return dst;
    const std::uint32_t da = alpha_of(dst);
    const std::uint32_t inv = 255 - sa;
    if (da == 255) {
        // The usual case: drawing onto an opaque frame needs no division.
        const std::uint32_t r = div255(red_of(src) * sa + red_of(dst) * inv);
        const std::uint32_t g = div255(green_of(src) * sa + green_of(dst) * inv);
        const std::uint32_t b = div255(blue_of(src) * sa + blue_of(dst) * inv);
        return opaque_black | (r << 16) | (g << 8) | b;
    }
    // Both translucent: weights are alpha * 255 so the sums stay exact.
    const std::uint32_t ws = sa * 255;
    const std::uint32_t wd = da * inv;
    const std::uint32_t total = ws + wd;
    auto mix = [&](std::uint32_t s, std::uint32_t d) { return (s * ws + d * wd + total / 2) / total; };
    return argb(static_cast<std::uint8_t>(mix(red_of(src), red_of(dst))),
                static_cast<std::uint8_t>(mix(green_of(src), green_of(dst))),
                static_cast<std::uint8_t>(mix(blue_of(src), blue_of(dst))), static_cast<std::uint8_t>(div255(total)));
}

}  // namespace engine
