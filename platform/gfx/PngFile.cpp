#include "platform/gfx/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

bool save_png(const Image& image, const std::filesystem::path& path, std::string& error) {
    return save_png(image.pixels(), image.width(), image.height(), image.width(), path, error);
}

bool save_png(const std::uint32_t* pixels, int width, int height, int pitch_pixels, const std::filesystem::path& path,
              std::string& error) {
    error.clear();
    if (!pixels || width <= 0 || height <= 0) {
        error = "cannot save an empty picture as PNG";
        return false;
    }
    if (pitch_pixels < width || pitch_pixels > SDL_MAX_SINT32 / 4) {
        error = "the picture's row pitch is invalid";
        return false;
    }
    // SDL only reads through the surface; the const_cast never writes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                              pitch_pixels * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot make a surface for the PNG: ") + SDL_GetError();
        return false;
    }
    const int result = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = "cannot write " + path.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

Image load_png(const std::filesystem::path& path, std::string& error) {
    error.clear();
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        error = "cannot read " + path.string() + ": " + IMG_GetError();
        return make_fallback_image();
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        error = "cannot convert " + path.string() + ": " + SDL_GetError();
        return make_fallback_image();
    }
    if (converted->w > Image::max_side || converted->h > Image::max_side) {
        SDL_FreeSurface(converted);
        error = path.string() + " is larger than " + std::to_string(Image::max_side) + " pixels a side";
        return make_fallback_image();
    }
    Image image(converted->w, converted->h);
    const auto* bytes = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.row(y), bytes + static_cast<std::ptrdiff_t>(y) * converted->pitch,
                    static_cast<std::size_t>(image.width()) * sizeof(Pixel));
    }
    SDL_FreeSurface(converted);
    return image;
}

}  // namespace engine
