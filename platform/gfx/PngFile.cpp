/*
 * Saves and loads ARGB pictures through libpng's simplified png_image API, with one pixel layout
 * for both directions. Saving an Image forwards to the raw-pixel overload, which checks the sizes
 * before libpng sees them. Loading reads the PNG header first and the pixels second, so the size
 * is checked before memory for the picture is allocated. Both directions clear the error text at
 * the start, so text found in it afterwards means failure.
 */
#include "platform/gfx/PngFile.h"

#include <png.h>

#include <bit>

namespace engine {
namespace {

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
    // The upper limit keeps pitch_pixels * 4, the row stride in bytes, within an int and within
    // libpng's 31-bit range.
    if (pitch_pixels < width || pitch_pixels > static_cast<int>(PNG_UINT_31_MAX / 4)) {
        error = "the picture's row pitch is invalid";
        return false;
    }
    png_image image = image_header(static_cast<png_uint_32>(width), static_cast<png_uint_32>(height));
    // libpng writes no time stamp, so the same pixels give the same bytes.
    const int written = png_image_write_to_file(&image, path.c_str(), 0, pixels, pitch_pixels * 4, nullptr);
    if (!written) {
        error = "cannot write " + path.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

Image load_png(const std::filesystem::path& path, std::string& error) {
    error.clear();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path.string() + ": " + image.message;
        png_image_free(&image);
        return make_fallback_image();
    }
    if (image.width > Image::max_side || image.height > Image::max_side) {
        png_image_free(&image);
        error = path.string() + " is larger than " + std::to_string(Image::max_side) + " pixels a side";
        return make_fallback_image();
    }
    // Reading the header has stored the file's own format here; replacing it makes
    // png_image_finish_read convert to the Pixel layout.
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
