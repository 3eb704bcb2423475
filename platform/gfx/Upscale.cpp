/*
 * Scales a picture up by a whole factor into a frame with black bars around it. The picture's span
 * is first cut to the frame on each axis, and 64-bit sums keep large offsets and scales from
 * overflowing on the way. The frame is then filled from top to bottom: top bar, picture rows with
 * their side bars, bottom bar. Pixels between the frame width and the pitch are left untouched.
 */
#include "platform/gfx/Upscale.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

void fill_rows_black(std::uint32_t* dst, int width, int pitch, int first, int last) {
    for (int y = first; y < last; ++y) {
        std::uint32_t* row = dst + static_cast<std::ptrdiff_t>(y) * pitch;
        std::fill(row, row + width, opaque_black);
    }
}

// Where the picture lands along one axis: screen span [begin, end).
struct Cover {
    int begin = 0;
    int end = 0;
};

// Clamping both ends gives an empty span when the picture lies wholly off the frame. With offset
// -10, 100 art pixels, scale 3 and a screen of 200, the span -10..290 becomes [0, 200).
Cover cover(int offset, int art_size, int scale, int screen_size) {
    const std::int64_t begin = std::clamp<std::int64_t>(offset, 0, screen_size);
    const std::int64_t end =
        std::clamp<std::int64_t>(std::int64_t{offset} + std::int64_t{art_size} * scale, 0, screen_size);
    return {static_cast<int>(begin), static_cast<int>(std::max(begin, end))};
}

// Builds one screen row from one art row: bars, then runs of `scale` copies.
void build_row(std::uint32_t* out, const Pixel* art_row, int width, Cover xs, int scale, int offset_x) {
    std::fill(out, out + xs.begin, opaque_black);
    const std::int64_t into = std::int64_t{xs.begin} - offset_x;  // screen pixels into the picture
    // The first art pixel may be partly cut: offset_x -10 and scale 3 give into = 10, so art_x is
    // 3 and 2 of its 3 copies remain. With an empty span these values can lie outside the art, but
    // the loop then reads nothing.
    int art_x = static_cast<int>(into / scale);
    int run = scale - static_cast<int>(into % scale);
    for (int x = xs.begin; x < xs.end; ++art_x) {
        const int count = std::min(run, xs.end - x);
        std::fill(out + x, out + x + count, art_row[art_x] | opaque_black);
        x += count;
        run = scale;
    }
    std::fill(out + xs.end, out + width, opaque_black);
}

}  // namespace

bool upscale_nearest(const Image& art, std::uint32_t* dst, int dst_width, int dst_height, int dst_pitch_pixels,
                     int scale, int offset_x, int offset_y) {
    if (!dst || dst_width <= 0 || dst_height <= 0 || dst_pitch_pixels < dst_width) return false;
    if (scale < 1 || art.empty()) {
        fill_rows_black(dst, dst_width, dst_pitch_pixels, 0, dst_height);
        return true;
    }
    const Cover xs = cover(offset_x, art.width(), scale, dst_width);
    const Cover ys = cover(offset_y, art.height(), scale, dst_height);
    fill_rows_black(dst, dst_width, dst_pitch_pixels, 0, ys.begin);

    const std::size_t row_bytes = static_cast<std::size_t>(dst_width) * sizeof(std::uint32_t);
    int y = ys.begin;
    while (y < ys.end) {
        const int art_y = static_cast<int>((std::int64_t{y} - offset_y) / scale);
        // With offset_y -5 and scale 4, y = 0 falls in art row 1, whose square ends at -5 + 2 * 4
        // = 3, so rows 0 to 2 are one block and y goes on to 3.
        const int block_end =
            static_cast<int>(std::min<std::int64_t>(std::int64_t{offset_y} + std::int64_t{art_y + 1} * scale, ys.end));
        std::uint32_t* first = dst + static_cast<std::ptrdiff_t>(y) * dst_pitch_pixels;
        build_row(first, art.row(art_y), dst_width, xs, scale, offset_x);
        for (int copy = y + 1; copy < block_end; ++copy) {
            std::memcpy(dst + static_cast<std::ptrdiff_t>(copy) * dst_pitch_pixels, first, row_bytes);
        }
        y = block_end;
    }

    fill_rows_black(dst, dst_width, dst_pitch_pixels, ys.end, dst_height);
    return true;
}

}  // namespace engine
