#include "platform/gfx/PngFile.h"

#include <png.h>

#include <bit>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/RegularFile.h"

namespace engine {
namespace {

// Far above any picture the game writes or reads (Image::max_side a side).
constexpr std::uintmax_t max_png_file_bytes = 256u << 20;

// A Pixel is 0xAARRGGBB in a 32-bit word, so its bytes lie in memory as
// B, G, R, A on little-endian machines and A, R, G, B on big-endian ones.
constexpr png_uint_32 pixel_format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// Value-initialising leaves the opaque pointer null, which libpng expects of a png_image before
// its first use.
png_image image_header(png_uint_32 width, png_uint_32 height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = pixel_format;
    return image;
}

}  // namespace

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
    if (pitch_pixels < width || pitch_pixels > static_cast<int>(PNG_UINT_31_MAX / 4)) {
        error = "the picture's row pitch is invalid";
        return false;
    }
    png_image image = image_header(static_cast<png_uint_32>(width), static_cast<png_uint_32>(height));
    // libpng writes no time stamp, so the same pixels give the same bytes.
    // They are made in memory first: the file is opened only when it is a
    // regular file (a named pipe there would hold the game).
    png_alloc_size_t size = 0;
    std::vector<char> bytes;
    bool made = png_image_write_to_memory(&image, nullptr, &size, 0, pixels, pitch_pixels * 4, nullptr) != 0;
    if (made) {
        bytes.resize(size);
        made = png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, pitch_pixels * 4, nullptr) != 0;
    }
    if (!made) {
        error = "cannot write " + path.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return write_regular_file(path, std::string_view(bytes.data(), size), error);
}

Image load_png(const std::filesystem::path& path, std::string& error) {
    error.clear();
    // Read whole first, and only from a regular file.
    std::vector<std::uint8_t> bytes;
    if (!read_whole_file(path, bytes, error, max_png_file_bytes)) return make_fallback_image();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = "cannot read " + path.string() + ": " + image.message;
        png_image_free(&image);
        return make_fallback_image();
    }
    if (image.width > Image::max_side || image.height > Image::max_side) {
        png_image_free(&image);
        error = path.string() + " is larger than " + std::to_string(Image::max_side) + " pixels a side";
        return make_fallback_image();
    }
    image.format = pixel_format;
    Image picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.pixels(), static_cast<png_int_32>(image.width * 4), nullptr)) {
        error = "cannot read " + path.string() + ": " + image.message;
        png_image_free(&image);
        return make_fallback_image();
    }
    return picture;
}

}  // namespace engine
