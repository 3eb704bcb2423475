#include "platform/gfx/Draw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// Source-over onto an opaque pixel without branches, red and blue side by
// side in one multiply. Gives exactly what blend_over() gives there,
// including the source for alpha 255 and the target for alpha 0.
inline Pixel blend_onto_opaque(Pixel d, Pixel s) {
    const std::uint32_t a = s >> 24;
    const std::uint32_t ia = 255 - a;
    std::uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t g = ((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return opaque_black | rb | (g << 8);
}

// Sprites are mostly fully opaque or fully clear pixels, which need no
// arithmetic; the branches follow each row's shape and predict well.
inline void blend_into(Pixel& d, Pixel s) {
    const std::uint32_t a = s >> 24;
    if (a == 255) {
        d = s;
    } else if (a != 0) {
        d = (d >> 24) == 255 ? blend_onto_opaque(d, s) : blend_over(d, s);
    }
}

// Multiplies every channel of `p` by the tint's (each 0..255).
struct Tint {
    std::uint32_t r, g, b, a;
    Pixel apply(Pixel p) const {
        return (div255(((p >> 24) & 0xFFu) * a) << 24) | (div255(((p >> 16) & 0xFFu) * r) << 16) |
               (div255(((p >> 8) & 0xFFu) * g) << 8) | div255((p & 0xFFu) * b);
    }
};

// Draws one row of source pixels, read forwards (Step 1) or mirrored (-1).
template <int Step>
void blit_row(Pixel* dst, const Pixel* src, int count) {
    for (int i = 0; i < count; ++i) blend_into(dst[i], src[i * Step]);
}

template <int Step>
void blit_row_tinted(Pixel* dst, const Pixel* src, int count, Tint tint) {
    for (int i = 0; i < count; ++i) {
        const Pixel s = src[i * Step];
        if ((s >> 24) != 0) blend_into(dst[i], tint.apply(s));
    }
}

}  // namespace

void clear(Image& target, Color colour) {
    if (target.empty()) return;
    // One row by hand, the rest by memcpy, which is much faster than a
    // plain fill on an unvectorised build.
    const std::size_t row_bytes = static_cast<std::size_t>(target.width()) * sizeof(Pixel);
    std::fill(target.row(0), target.row(0) + target.width(), to_pixel(colour));
    for (int y = 1; y < target.height(); ++y) std::memcpy(target.row(y), target.row(0), row_bytes);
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
    const bool plain = tint_pixel == 0xFFFFFFFFu;
    const Tint multiply{red_of(tint_pixel), green_of(tint_pixel), blue_of(tint_pixel), alpha_of(tint_pixel)};

    const int count = dx.end - dx.begin;
    const int first_column = static_cast<int>(dx.begin - left);  // picture column drawn at dx.begin
    const int first_row = static_cast<int>(dy.begin - top);
    for (int row = dy.begin; row < dy.end; ++row) {
        const Pixel* src_row = source.row(sy.begin + first_row + (row - dy.begin));
        Pixel* dst = target.row(row) + dx.begin;
        if (flip_x) {
            const Pixel* src = src_row + sx.end - 1 - first_column;
            plain ? blit_row<-1>(dst, src, count) : blit_row_tinted<-1>(dst, src, count, multiply);
        } else {
            const Pixel* src = src_row + sx.begin + first_column;
            plain ? blit_row<1>(dst, src, count) : blit_row_tinted<1>(dst, src, count, multiply);
        }
    }
}

void blit(Image& target, const Image& source, int x, int y, Color tint, bool flip_x) {
    blit(target, source, IntRect{0, 0, source.width(), source.height()}, x, y, tint, flip_x);
}

}  // namespace engine
