#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/gfx/Image.h"

namespace engine {

// Writes `image` as a PNG with alpha. The same pixels always give the same
// bytes. Returns false with a description in `error` on failure.
bool save_png(const Image& image, const std::filesystem::path& path, std::string& error);

// The same for a frame whose rows are `pitch_pixels` apart.
bool save_png(const std::uint32_t* pixels, int width, int height, int pitch_pixels, const std::filesystem::path& path,
              std::string& error);

// Reads a PNG (any colour type or depth) as ARGB8888. On failure `error`
// says why and the result is the fallback checkerboard.
Image load_png(const std::filesystem::path& path, std::string& error);

}  // namespace engine
