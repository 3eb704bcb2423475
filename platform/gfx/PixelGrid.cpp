/*
 * Turns rows of characters into an image by palette lookup, stopping at the first fault with a
 * message and a checkerboard. parse_pixel_grid() splits and trims the text into views of the
 * caller's string, then hands them to parse_pixel_rows(), which does all the checking but no
 * trimming of its own. The first row sets the width that the others must match.
 */
#include "platform/gfx/PixelGrid.h"

#include <algorithm>

namespace engine {

std::string_view trim_grid_line(std::string_view line) {
    auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
    return line;
}

namespace {

std::vector<std::string_view> split_grid_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // With <=, text ending in a newline gives one more empty line, dropped below. The last line
    // sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(trim_grid_line(text.substr(start, end - start)));
        start = end + 1;
    }
    // Blank lines around the grid are layout, not rows.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    // Blank lines inside the grid stay, and are later reported as empty rows. If every line was
    // blank, the list is already empty here and nothing is erased.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    return lines;
}

Image fail(std::string& error, std::string text, int width, int height) {
    error = std::move(text);
    return make_fallback_image(width, height);
}

}  // namespace

Image parse_pixel_rows(const std::vector<std::string_view>& rows, const Palette& palette, std::string& error,
                       int* failed_row) {
    error.clear();
    // Stays -1 for faults of the whole grid, such as no rows or too large a size.
    if (failed_row) *failed_row = -1;
    if (rows.empty()) return fail(error, "the grid has no rows", 8, 8);
    const std::size_t width = rows.front().size();
    const int fallback_width = static_cast<int>(std::clamp<std::size_t>(width, 1, Image::max_side));
    const int fallback_height = static_cast<int>(std::clamp<std::size_t>(rows.size(), 1, Image::max_side));
    // Must be checked before the image is made: its constructor clamps the sides silently, and the
    // loop below would then write past the pixels.
    if (width > static_cast<std::size_t>(Image::max_side) || rows.size() > static_cast<std::size_t>(Image::max_side)) {
        return fail(error, "the grid is larger than " + std::to_string(Image::max_side) + " pixels a side",
                    fallback_width, fallback_height);
    }

    Image image(static_cast<int>(width), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::string row_name = "row " + std::to_string(y + 1);
        const std::string_view row = rows[y];
        // Set before the checks so that every return inside the loop leaves the faulty row's
        // index, counted from 0 while the message counts from 1.
        if (failed_row) *failed_row = static_cast<int>(y);
        // Needed apart from the width check, since an empty first row makes the expected width 0
        // and would match it.
        if (row.empty()) return fail(error, row_name + " is empty", fallback_width, fallback_height);
        if (row.size() != width) {
            return fail(
                error,
                row_name + " is " + std::to_string(row.size()) + " pixels wide, expected " + std::to_string(width),
                fallback_width, fallback_height);
        }
        Pixel* out = image.row(static_cast<int>(y));
        for (std::size_t x = 0; x < width; ++x) {
            // Colours are written straight into the image; on a failure the partly filled image is
            // dropped.
            if (!palette.find(row[x], out[x])) {
                return fail(error,
                            row_name + ", column " + std::to_string(x + 1) + ": " + describe_grid_char(row[x]) +
                                " is not in the palette",
                            fallback_width, fallback_height);
            }
        }
    }
    // The loop leaves the last row's index here, so success has to reset it.
    if (failed_row) *failed_row = -1;
    return image;
}

Image parse_pixel_grid(std::string_view text, const Palette& palette, std::string& error) {
    return parse_pixel_rows(split_grid_lines(text), palette, error);
}

}  // namespace engine
