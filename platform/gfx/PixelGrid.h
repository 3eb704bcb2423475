#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/gfx/Palette.h"

namespace engine {

// Reads a picture drawn as text: one character per pixel, one line per row,
// every row the same width, colours from `palette` ('.' is transparent).
// Spaces and tabs around a row and blank lines before and after the grid are
// ignored, so grids can be indented in code. On success `error` is empty; on
// failure it says what is wrong and which row, and the result is the
// fallback checkerboard (of the grid's size where that is known).
Image parse_pixel_grid(std::string_view text, const Palette& palette, std::string& error);

// The same for rows already split, as sprite files hand them over. When a
// row is at fault and `failed_row` is given, it receives that row's index.
Image parse_pixel_rows(const std::vector<std::string_view>& rows, const Palette& palette, std::string& error,
                       int* failed_row = nullptr);

// Drops spaces, tabs and a carriage return from both ends.
std::string_view trim_grid_line(std::string_view line);

}  // namespace engine
