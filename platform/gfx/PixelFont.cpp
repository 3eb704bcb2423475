/*
 * Decodes glyphs drawn as text into one bit mask per row at construction, then measures and draws
 * text from those masks. Measuring and drawing share the same line splitting, character walk and
 * glyph lookup, so the widths used for alignment match what is drawn. Clipping and blending are
 * left to fill_rect(). A malformed glyph is reported in errors_ and not stored, so its character
 * falls back to the box.
 */
#include "platform/gfx/PixelFont.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/Draw.h"
#include "platform/gfx/PixelFontGlyphs.h"

namespace engine {

namespace {

constexpr bool is_continuation_byte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Calls `each` with every line of `text`.
template <typename Each>
void for_each_line(std::string_view text, Each each) {
    std::size_t start = 0;
    // Empty text still yields one empty line, and "a\n" yields two, which agrees with the count in
    // text_height().
    while (true) {
        const std::size_t end = text.find('\n', start);
        each(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// Calls `each` with every character of a line: an ASCII byte, or the lead
// byte of a UTF-8 sequence (whose other bytes are skipped). Carriage
// returns take no room.
template <typename Each>
void for_each_character(std::string_view line, Each each) {
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_continuation_byte(byte) || byte == '\r') continue;
        each(byte);
    }
}

}  // namespace

PixelFont::PixelFont() {
    const char* const* fallback_rows = pixel_font_fallback_rows();
    read_glyph(fallback_rows, 0, std::strlen(fallback_rows[0]), fallback_);
    build_strips();
}

bool PixelFont::read_glyph(const char* const rows[], std::size_t column, std::size_t width, Glyph& glyph) {
    // A row's ink is held in eight bits, so wider glyphs cannot be stored.
    if (width == 0 || width > 8) return false;
    // The glyph is marked defined before its rows are checked, so after a false return it may be
    // half filled; build_strips() stores it only on true.
    glyph = Glyph{static_cast<int>(width), {}, true};
    for (int y = 0; y < glyph_rows; ++y) {
        const std::string_view row = rows[y];
        if (row.size() < column + width) return false;
        for (std::size_t x = 0; x < width; ++x) {
            const char c = row[column + x];
            if (c == '#') {
                // The leftmost column goes to bit 0: "#.#" becomes 1 + 4 = 5.
                glyph.rows[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(1u << x);
            } else if (c != '.') {
                return false;
            }
        }
        // Every row needs a space or its end right after the glyph, which catches rows out of step
        // with the first one.
        if (column + width < row.size() && row[column + width] != ' ') return false;
    }
    return true;
}

void PixelFont::build_strips() {
    for (const GlyphStrip& strip : pixel_font_strips()) {
        const std::string_view characters = strip.characters;
        const std::string_view first_row = strip.rows[0];
        std::size_t column = 0;
        for (char c : characters) {
            // The first row alone decides where glyphs end. When the characters outnumber the
            // glyphs, column is already size + 1, so end - column wraps to a huge width that
            // read_glyph() refuses before touching the rows.
            const std::size_t end = std::min(first_row.find(' ', column), first_row.size());
            Glyph glyph;
            const auto index = static_cast<unsigned char>(c);
            if (index >= glyphs_.size() || !read_glyph(strip.rows, column, end - column, glyph)) {
                errors_.push_back(std::string("the glyph for '") + c + "' is malformed");
            } else {
                glyphs_[index] = glyph;
            }
            column = end + 1;
        }
        // The last glyph ends at the row's size and column then steps one further: "## #" has size
        // 4 and finishes at 5. A smaller value means glyphs were left over.
        if (column != first_row.size() + 1) {
            errors_.push_back("the glyph strip \"" + std::string(characters) + "\" has more glyphs than characters");
        }
    }
}

const PixelFont::Glyph& PixelFont::glyph_for(unsigned char byte) const {
    if (byte < glyphs_.size() && glyphs_[byte].defined) return glyphs_[byte];
    return fallback_;
}

bool PixelFont::has_glyph(char c) const {
    const auto byte = static_cast<unsigned char>(c);
    return byte < glyphs_.size() && glyphs_[byte].defined;
}

int PixelFont::line_width(std::string_view line) const {
    int width = 0;
    int count = 0;
    for_each_character(line, [&](unsigned char byte) {
        width += glyph_for(byte).width;
        ++count;
    });
    // Spacing lies only between glyphs: three of width 5 take 15 + 2 = 17. Without the zero case
    // an empty line would measure -1.
    return count == 0 ? 0 : width + (count - 1) * letter_spacing;
}

int PixelFont::text_width(std::string_view text, int scale) const {
    int widest = 0;
    for_each_line(text, [&](std::string_view line) { widest = std::max(widest, line_width(line)); });
    return widest * fix_scale(scale);
}

int PixelFont::text_height(std::string_view text, int scale) const {
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    return static_cast<int>(lines) * line_height(scale);
}

// Uses scale as given, so the caller must have raised it to at least 1. The parameter x serves as
// the pen and moves right after each glyph.
void PixelFont::draw_line(Image& target, std::string_view line, int x, int y, Color ink, int scale) const {
    for_each_character(line, [&](unsigned char byte) {
        const Glyph& glyph = glyph_for(byte);
        for (int row = 0; row < glyph_rows; ++row) {
            const std::uint8_t bits = glyph.rows[static_cast<std::size_t>(row)];
            for (int column = 0; bits != 0 && column < glyph.width; ++column) {
                if (bits & (1u << column)) {
                    fill_rect(target, {x + column * scale, y + row * scale, scale, scale}, ink);
                }
            }
        }
        x += (glyph.width + letter_spacing) * scale;
    });
}

void PixelFont::draw_text(Image& target, std::string_view text, int x, int y, Color colour, int scale) const {
    draw_text_aligned(target, text, x, y, TextAlign::Left, colour, scale);
}

void PixelFont::draw_text_aligned(Image& target, std::string_view text, int x, int y, TextAlign align, Color colour,
                                  int scale) const {
    // Must come first, because the width below and draw_line() use the value directly.
    scale = fix_scale(scale);
    if (alpha_of(to_pixel(colour)) == 0) return;
    for_each_line(text, [&](std::string_view line) {
        const int width = line_width(line) * scale;
        int left = x;
        // An odd width puts the spare pixel on the right: width 17 at x = 100 starts at 92 and
        // covers 92 to 108.
        if (align == TextAlign::Centre) left = x - width / 2;
        if (align == TextAlign::Right) left = x - width;
        draw_line(target, line, left, y, colour, scale);
        y += line_height(scale);
    });
}

}  // namespace engine
