/*
 * Draws a UI image by settling its colour, then its place, then the part the fill leaves, and
 * stops as soon as one of these shows nothing. What remains goes one of three ways: a flat
 * rectangle without a sprite, a direct blit, or a stretch that samples the picture pixel by pixel.
 * Both picture paths are given the same combined colour as a tint.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Draw.h"

namespace engine {

namespace {

// A whole-pixel shift of `fraction` of `length`, in 0..length-1.
int wrap_shift(float fraction, int length) {
    if (!std::isfinite(fraction) || length <= 0) return 0;
    // Taking the floor away makes negative shifts wrap too: -0.25 of 8 becomes 0.75, so 6.
    const float f = fraction - std::floor(fraction);
    // A tiny negative fraction can round up to exactly 1 above, which would give `length` without
    // the clamp.
    return std::clamp(static_cast<int>(f * static_cast<float>(length)), 0, length - 1);
}

Pixel tint_pixel(Pixel p, Pixel tint) {
    return argb(static_cast<std::uint8_t>(div255(red_of(p) * red_of(tint))),
                static_cast<std::uint8_t>(div255(green_of(p) * green_of(tint))),
                static_cast<std::uint8_t>(div255(blue_of(p) * blue_of(tint))),
                static_cast<std::uint8_t>(div255(alpha_of(p) * alpha_of(tint))));
}

// Draws `region` of `source` stretched over `place`, shifted by (shift_x,
// shift_y) source pixels with wrap-around, only inside `clip`.
void draw_stretched(Image& target, const Image& source, IntRect region, IntRect place, IntRect clip, int shift_x,
                    int shift_y, Pixel tint) {
    const int x0 = std::max({clip.x, place.x, 0});
    const int x1 = std::min({clip.x + clip.width, place.x + place.width, target.width()});
    const int y0 = std::max({clip.y, place.y, 0});
    const int y1 = std::min({clip.y + clip.height, place.y + place.height, target.height()});
    for (int y = y0; y < y1; ++y) {
        // Measured from `place`, not from the clip, so a partial fill cuts the picture. Row 5 of 8
        // over a region 4 high gives 5 * 4 / 8 = 2; a shift of 3 wraps that to 1.
        const int v =
            (static_cast<int>(std::int64_t{y - place.y} * region.height / place.height) + shift_y) % region.height;
        Pixel* row = target.row(y);
        for (int x = x0; x < x1; ++x) {
            const int u =
                (static_cast<int>(std::int64_t{x - place.x} * region.width / place.width) + shift_x) % region.width;
            const Pixel p = source.at(region.x + u, region.y + v);
            if (alpha_of(p) == 0) continue;
            row[x] = blend_over(row[x], tint == 0xFFFFFFFFu ? p : tint_pixel(p, tint));
        }
    }
}

}  // namespace

IntRect UiImage::picture_rect(const UiDrawArgs& args) const {
    if (!native_size || !sprite) return args.rect;
    // The cap keeps a huge or infinite scale from overflowing the int.
    const int w = static_cast<int>(std::lround(sprite.width() * std::min(std::abs(args.scale.x), 1e4f)));
    const int h = static_cast<int>(std::lround(sprite.height() * std::min(std::abs(args.scale.y), 1e4f)));
    return {args.rect.x + (args.rect.width - w) / 2, args.rect.y + (args.rect.height - h) / 2, w, h};
}

void UiImage::draw_ui(Image& target, const UiDrawArgs& args) const {
    const Color c = draw_color(args.alpha);
    if (!(c.a > 0)) return;  // also NaN
    const IntRect place = picture_rect(args);
    if (place.width <= 0 || place.height <= 0) return;
    const float amount = fill_amount > 0 ? std::min(fill_amount, 1.0f) : 0.0f;  // NaN shows nothing
    // Ten pixels at 0.25 round from 2.5 to 3.
    const IntRect clip{place.x, place.y, static_cast<int>(std::lround(place.width * amount)), place.height};
    if (clip.width <= 0) return;
    if (!sprite) {
        fill_rect(target, clip, c);
        return;
    }
    const IntRect region = sprite.region();
    const int shift_x = wrap_shift(uv_offset.x, region.width), shift_y = wrap_shift(uv_offset.y, region.height);
    // Any shift, cut or resize needs the sampling path instead.
    if (shift_x == 0 && shift_y == 0 && clip == place && place.width == region.width && place.height == region.height) {
        blit(target, *sprite.image, region, place.x, place.y, c);  // the usual case: a picture at its own size
        return;
    }
    draw_stretched(target, *sprite.image, region, place, clip, shift_x, shift_y, to_pixel(c));
}

}  // namespace engine
