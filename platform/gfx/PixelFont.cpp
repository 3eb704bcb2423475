/*
 * Builds a font from the built-in strips of drawn text or from a list of glyphs, and measures and
 * draws UTF-8 text with it. Both constructors go through take_glyphs, which sorts the glyphs for
 * the binary search in find. Measuring and drawing walk the text the same way, by for_each_line
 * and then for_each_character, and share the same width and accent tests, so a text fills the room
 * its measurements give.
 */
#include "platform/gfx/PixelFont.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/Draw.h"
#include "platform/gfx/PixelFontGlyphs.h"
#include "platform/gfx/Utf8.h"

namespace engine {

namespace {

// Calls `each` with every line of `text`.
template <typename Each>
void for_each_line(std::string_view text, Each each) {
    // Empty text still gives one empty line, and a '\n' at the end gives an empty last one.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        each(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// Calls `each` with every character of a line. Carriage returns take no
// room.
template <typename Each>
void for_each_character(std::string_view line, Each each) {
    std::size_t pos = 0;
    while (pos < line.size()) {
        const Utf8Character c = next_utf8_character(line, pos);
        if (c.code_point == '\r') continue;
        each(c);
    }
}

// The glyph `width` columns wide at `column` of a strip's rows; false when
// the rows there are not '#' and '.' or the glyph runs into its neighbour.
bool read_strip_glyph(const char* const rows[], std::size_t column, std::size_t width, PixelGlyph& glyph) {
    // Keeps every column within the 16 bits of a row, and rejects the wrapped-round width
    // read_strips passes once a strip has run out of glyphs.
    if (width == 0 || width > PixelGlyph::max_width) return false;
    // Starts from blank rows, because ink is only added with |= below.
    glyph = PixelGlyph{static_cast<int>(width), {}};
    for (int y = 0; y < PixelGlyph::rows_count; ++y) {
        const std::string_view row = rows[y];
        if (row.size() < column + width) return false;
        for (std::size_t x = 0; x < width; ++x) {
            const char c = row[column + x];
            if (c == '#') {
                glyph.rows[static_cast<std::size_t>(y)] |= static_cast<std::uint16_t>(1u << x);
            } else if (c != '.') {
                return false;
            }
        }
        if (column + width < row.size() && row[column + width] != ' ') return false;
    }
    return true;
}

// The built-in ASCII glyphs, with the mistakes of their table.
std::vector<std::pair<char32_t, PixelGlyph>> read_strips(std::vector<std::string>& errors) {
    std::vector<std::pair<char32_t, PixelGlyph>> glyphs;
    for (const GlyphStrip& strip : pixel_font_strips()) {
        const std::string_view characters = strip.characters;
        const std::string_view first_row = strip.rows[0];
        std::size_t column = 0;
        for (char c : characters) {
            // The first row alone decides where a glyph ends; the last one ends at the row's size.
            // With more characters than glyphs, column stands at size + 1 and end - column wraps
            // to a huge number, which read_strip_glyph refuses.
            const std::size_t end = std::min(first_row.find(' ', column), first_row.size());
            PixelGlyph glyph;
            if (static_cast<unsigned char>(c) >= 0x80 || !read_strip_glyph(strip.rows, column, end - column, glyph)) {
                errors.push_back(std::string("the glyph for '") + c + "' is malformed");
            } else {
                glyphs.emplace_back(static_cast<char32_t>(c), glyph);
            }
            column = end + 1;
        }
        // After the last glyph, column is one past the row's end. For two characters over "###
        // ###" (size 7) it goes 0, 4, 8, and 8 is 7 + 1; a third glyph in the row would leave it
        // short of that.
        if (column != first_row.size() + 1) {
            errors.push_back("the glyph strip \"" + std::string(characters) + "\" has more glyphs than characters");
        }
    }
    return glyphs;
}

// Treats the box as a strip of a single glyph, as wide as its first row. Only the nine rows get
// filled, so the box never reaches over the cap line.
PixelGlyph read_placeholder() {
    const char* const* rows = pixel_font_fallback_rows();
    PixelGlyph glyph;
    read_strip_glyph(rows, 0, std::strlen(rows[0]), glyph);
    return glyph;
}

}  // namespace

PixelFont::PixelFont() {
    std::vector<std::string> errors;
    take_glyphs(read_strips(errors));
    errors_ = std::move(errors);
}

PixelFont::PixelFont(std::vector<std::pair<char32_t, PixelGlyph>> glyphs) {
    take_glyphs(std::move(glyphs));
}

void PixelFont::take_glyphs(Glyphs glyphs) {
    placeholder_ = read_placeholder();
    // The sort must be stable: std::unique keeps the first of equal neighbours, which is then the
    // entry given first. The order by code point is also what lower_bound in find relies on.
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    glyphs.erase(
        std::unique(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        glyphs.end());
    glyphs_ = std::make_shared<const Glyphs>(std::move(glyphs));
}

const PixelGlyph* PixelFont::find(char32_t c) const {
    const auto at = std::lower_bound(glyphs_->begin(), glyphs_->end(), c,
                                     [](const auto& entry, char32_t wanted) { return entry.first < wanted; });
    return at != glyphs_->end() && at->first == c ? &at->second : nullptr;
}

const PixelGlyph& PixelFont::glyph_for(char32_t c) const {
    const PixelGlyph* glyph = find(c);
    return glyph ? *glyph : placeholder_;
}

std::vector<char32_t> PixelFont::missing_glyphs(std::string_view utf8) const {
    std::vector<char32_t> missing;
    for_each_line(utf8, [&](std::string_view line) {
        for_each_character(line, [&](Utf8Character c) {
            // Invalid bytes count as missing even when the font has a glyph for the code point
            // they come with, because drawing gives them the box regardless.
            if (c.valid && has_glyph(c.code_point)) return;
            if (std::find(missing.begin(), missing.end(), c.code_point) == missing.end())
                missing.push_back(c.code_point);
        });
    });
    return missing;
}

std::vector<char32_t> PixelFont::code_points() const {
    std::vector<char32_t> out;
    out.reserve(glyphs_->size());
    for (const auto& entry : *glyphs_) out.push_back(entry.first);
    return out;
}

// Unscaled width, with gaps between characters but none after the last: widths 5, 3 and 5 with
// spacing 1 give 13 + 2 = 15. An empty line is 0, where the formula alone would give -spacing.
int PixelFont::line_width(std::string_view line, int spacing) const {
    int width = 0;
    int count = 0;
    for_each_character(line, [&](Utf8Character c) {
        width += (c.valid ? glyph_for(c.code_point) : placeholder_).width;
        ++count;
    });
    return count == 0 ? 0 : width + (count - 1) * spacing;
}

bool PixelFont::line_reaches_over(std::string_view line) const {
    bool over = false;
    for_each_character(line,
                       [&](Utf8Character c) { over = over || (c.valid && glyph_for(c.code_point).reaches_over()); });
    return over;
}

int PixelFont::first_line_over(std::string_view text, int scale) const {
    return line_reaches_over(text.substr(0, text.find('\n'))) ? PixelGlyph::over_count * fix_scale(scale) : 0;
}

int PixelFont::text_width(std::string_view text, int scale, bool condensed) const {
    const int spacing = condensed ? 0 : letter_spacing;
    int widest = 0;
    for_each_line(text, [&](std::string_view line) { widest = std::max(widest, line_width(line, spacing)); });
    return widest * fix_scale(scale);
}

// Two plain lines at scale 2 take 2 * 20 = 40 pixels; an accented capital in one of them adds 2 *
// 2 = 4. Empty text counts as one line.
int PixelFont::text_height(std::string_view text, int scale) const {
    int height = 0;
    for_each_line(text, [&](std::string_view line) {
        height += line_height(scale) + (line_reaches_over(line) ? PixelGlyph::over_count * fix_scale(scale) : 0);
    });
    return height;
}

// Here y is the cap line, not the top of the accents, and scale must already be at least 1. x
// moves on after each character, past its glyph and the gap.
void PixelFont::draw_line(Image& target, std::string_view line, int x, int y, Color ink, int scale, int spacing) const {
    for_each_character(line, [&](Utf8Character c) {
        const PixelGlyph& glyph = c.valid ? glyph_for(c.code_point) : placeholder_;
        auto draw_row = [&](std::uint16_t bits, int row) {
            for (int column = 0; bits != 0 && column < glyph.width; ++column) {
                if (bits & (1u << column)) {
                    fill_rect(target, {x + column * scale, y + row * scale, scale, scale}, ink);
                }
            }
        };
        // These rows fall above y: at scale 2 they start at y - 4 and y - 2.
        for (int row = 0; row < PixelGlyph::over_count; ++row)
            draw_row(glyph.over[static_cast<std::size_t>(row)], row - PixelGlyph::over_count);
        for (int row = 0; row < glyph_rows; ++row) draw_row(glyph.rows[static_cast<std::size_t>(row)], row);
        x += (glyph.width + spacing) * scale;
    });
}

void PixelFont::draw_text(Image& target, std::string_view text, int x, int y, Color colour, int scale) const {
    draw_text_aligned(target, text, x, y, TextAlign::Left, colour, scale);
}

void PixelFont::draw_text_aligned(Image& target, std::string_view text, int x, int y, TextAlign align, Color colour,
                                  int scale, bool condensed) const {
    // Fixed once here, since the sums below and draw_line multiply by it directly.
    scale = fix_scale(scale);
    const int spacing = condensed ? 0 : letter_spacing;
    if (alpha_of(to_pixel(colour)) == 0) return;
    for_each_line(text, [&](std::string_view line) {
        const int width = line_width(line, spacing) * scale;
        int left = x;
        if (align == TextAlign::Centre) left = x - width / 2;
        if (align == TextAlign::Right) left = x - width;
        // A line with accents over its capitals stands lower by their rows.
        if (line_reaches_over(line)) y += PixelGlyph::over_count * scale;
        draw_line(target, line, left, y, colour, scale, spacing);
        // y already includes this line's accent rows, so the total advance agrees with
        // text_height.
        y += line_height(scale);
    });
}

}  // namespace engine
