#include "platform/display/Display.h"

#include "platform/gfx/Image.h"
#include "platform/gfx/PngFile.h"

namespace engine {

bool Display::save_png(const std::filesystem::path& path, std::string& error) {
    const std::uint32_t* frame = pixels();
    if (!frame || width() <= 0 || height() <= 0) {
        error = "the display has no frame to save";
        return false;
    }
    // A screen has no transparency, whatever the unused byte of a window
    // surface holds, so the copy is made opaque.
    Image copy(width(), height());
    if (copy.width() != width() || copy.height() != height()) {
        error = "the frame is too large to save";
        return false;
    }
    for (int y = 0; y < copy.height(); ++y) {
        const std::uint32_t* src = frame + static_cast<std::ptrdiff_t>(y) * pitch_pixels();
        Pixel* dst = copy.row(y);
        for (int x = 0; x < copy.width(); ++x) dst[x] = src[x] | opaque_black;
    }
    return engine::save_png(copy, path, error);
}

}  // namespace engine
