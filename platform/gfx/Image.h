#pragma once
#include <vector>

#include "platform/gfx/Pixel.h"

namespace engine {

// An owned block of ARGB8888 pixels, rows top to bottom, no padding.
// Sizes outside 0..max_side are clamped; a zero side makes an empty image.
class Image {
public:
    static constexpr int max_side = 8192;

    Image() = default;
    Image(int width, int height, Pixel fill = transparent_pixel);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Pixel* pixels() { return pixels_.data(); }
    const Pixel* pixels() const { return pixels_.data(); }
    // Row `y` must lie inside the image.
    Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    // Reads give a transparent pixel and writes do nothing outside the image.
    Pixel at(int x, int y) const { return contains(x, y) ? row(y)[x] : transparent_pixel; }
    void set(int x, int y, Pixel p) {
        if (contains(x, y)) row(y)[x] = p;
    }

    bool operator==(const Image&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// What a missing or broken picture shows: a magenta and black checkerboard
// of 2-pixel squares, impossible to mistake for real art.
Image make_fallback_image(int width = 8, int height = 8);

}  // namespace engine
