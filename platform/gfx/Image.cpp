#include "platform/gfx/Image.h"

#include <algorithm>

namespace engine {

Image::Image(int width, int height, Pixel fill) {
    width = std::clamp(width, 0, max_side);
    height = std::clamp(height, 0, max_side);
    // Leaving before the sizes are stored keeps an empty image consistent: asking for 0 x 5 gives
    // 0 x 0 with no pixels.
    if (width == 0 || height == 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

Image make_fallback_image(int width, int height) {
    Image image(std::max(width, 1), std::max(height, 1));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
            image.row(y)[x] = magenta ? fallback_magenta : opaque_black;
        }
    }
    return image;
}

}  // namespace engine
