#include "platform/gfx/Draw.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// The part of [start, start + length) inside [0, limit), in 64 bits so that
// huge rectangles cannot overflow.
struct Span {
    int begin = 0;
    int end = 0;
    bool empty() const { return begin >= end; }
};

Span clip_span(std::int64_t start, std::int64_t length, int limit) {
    const std::int64_t begin = std::max<std::int64_t>(start, 0);
    const std::int64_t end = std::min<std::int64_t>(start + std::max<std::int64_t>(length, 0), limit);
    if (begin >= end) return {};
    return {static_cast<int>(begin), static_cast<int>(end)};
}

Pixel tinted(Pixel p, std::uint32_t tr, std::uint32_t tg, std::uint32_t tb, std::uint32_t ta) {
    return argb(static_cast<std::uint8_t>(div255(red_of(p) * tr)), static_cast<std::uint8_t>(div255(green_of(p) * tg)),
                static_cast<std::uint8_t>(div255(blue_of(p) * tb)), static_cast<std::uint8_t>(div255(alpha_of(p) * ta)));
}

// Copies one row of source pixels onto the target, mirrored or not. The
// untinted case is the common one and skips the multiplications.
void blit_row(Pixel* dst, const Pixel* src, int count, int step, Pixel tint) {
    if (tint == 0xFFFFFFFFu) {
        for (int i = 0; i < count; ++i) {
            const Pixel s = src[i * step];
            const std::uint32_t a = s >> 24;
            if (a == 255) {
                dst[i] = s;
            } else if (a != 0) {
                dst[i] = blend_over(dst[i], s);
            }
        }
        return;
    }
    const std::uint32_t tr = red_of(tint), tg = green_of(tint), tb = blue_of(tint), ta = alpha_of(tint);
    for (int i = 0; i < count; ++i) {
        const Pixel s = src[i * step];
        if ((s >> 24) == 0) continue;
        dst[i] = blend_over(dst[i], tinted(s, tr, tg, tb, ta));
    }
}

}  // namespace

void clear(Image& target, Color colour) {
    std::fill(target.pixels(), target.pixels() + static_cast<std::size_t>(target.width()) * target.height(),
              to_pixel(colour));
}

void fill_rect(Image& target, IntRect rect, Color colour) {
    const Span xs = clip_span(rect.x, rect.width, target.width());
    const Span ys = clip_span(rect.y, rect.height, target.height());
    const Pixel p = to_pixel(colour);
    if (xs.empty() || ys.empty() || alpha_of(p) == 0) return;
    for (int y = ys.begin; y < ys.end; ++y) {
        Pixel* row = target.row(y);
        if (alpha_of(p) == 255) {
            std::fill(row + xs.begin, row + xs.end, p);
        } else {
            for (int x = xs.begin; x < xs.end; ++x) row[x] = blend_over(row[x], p);
        }
    }
}

void draw_point(Image& target, int x, int y, Color colour) {
    if (!target.contains(x, y)) return;
    Pixel& dst = target.row(y)[x];
    dst = blend_over(dst, to_pixel(colour));
}

void blit(Image& target, const Image& source, IntRect source_rect, int x, int y, Color tint, bool flip_x) {
    // Cut the source rect to the source; mirrored, a cut on the right of the
    // source moves the picture's left edge.
    const Span sx = clip_span(source_rect.x, source_rect.width, source.width());
    const Span sy = clip_span(source_rect.y, source_rect.height, source.height());
    if (sx.empty() || sy.empty()) return;
    const std::int64_t cut_left = std::int64_t{sx.begin} - source_rect.x;
    const std::int64_t cut_right = std::int64_t{source_rect.x} + source_rect.width - sx.end;
    const std::int64_t left = std::int64_t{x} + (flip_x ? cut_right : cut_left);
    const std::int64_t top = std::int64_t{y} + sy.begin - source_rect.y;
    const int width = sx.end - sx.begin;
    const int height = sy.end - sy.begin;

    const Span dx = clip_span(left, width, target.width());
    const Span dy = clip_span(top, height, target.height());
    if (dx.empty() || dy.empty()) return;
    const Pixel tint_pixel = to_pixel(tint);
    if (alpha_of(tint_pixel) == 0) return;

    const int count = dx.end - dx.begin;
    const int first_column = static_cast<int>(dx.begin - left);  // picture column drawn at dx.begin
    const int first_row = static_cast<int>(dy.begin - top);
    for (int row = dy.begin; row < dy.end; ++row) {
        const Pixel* src_row = source.row(sy.begin + first_row + (row - dy.begin));
        const Pixel* src = flip_x ? src_row + sx.end - 1 - first_column : src_row + sx.begin + first_column;
        blit_row(target.row(row) + dx.begin, src, count, flip_x ? -1 : 1, tint_pixel);
    }
}

void blit(Image& target, const Image& source, int x, int y, Color tint, bool flip_x) {
    blit(target, source, IntRect{0, 0, source.width(), source.height()}, x, y, tint, flip_x);
}

}  // namespace engine
