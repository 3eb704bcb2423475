#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/math/Color.h"

namespace engine {

enum class TextAlign { Left, Centre, Right };

// The game's own pixel font: capitals and digits 7 pixels high, small
// letters with ascenders and descenders, the usual punctuation, glyphs of
// their own widths with 1 pixel between them. Characters it lacks (and any
// non-ASCII character) show as a box. Text may have several lines split by
// '\n'. Sizes scale with `scale`, a whole number from 1 up.
class PixelFont {
public:
    static constexpr int glyph_rows = 9;  // 7 above the baseline, 2 below
    static constexpr int cap_height = 7;
    static constexpr int letter_spacing = 1;
    static constexpr int line_spacing = 1;

    PixelFont();

    // Distance from one line's top to the next line's top.
    int line_height(int scale = 1) const { return (glyph_rows + line_spacing) * fix_scale(scale); }
    // Width of the widest line.
    int text_width(std::string_view text, int scale = 1) const;
    // Number of lines times line_height().
    int text_height(std::string_view text, int scale = 1) const;
    int glyph_width(char c) const { return glyph_for(static_cast<unsigned char>(c)).width; }
    bool has_glyph(char c) const;

    // Draws with the top-left corner of the first line at (x, y).
    void draw_text(Image& target, std::string_view text, int x, int y, Color colour, int scale = 1) const;
    // Draws each line with its left edge, centre or right edge at x.
    void draw_text_aligned(Image& target, std::string_view text, int x, int y, TextAlign align, Color colour,
                           int scale = 1) const;

    // Mistakes found in the built-in glyph table (none in a good build).
    const std::vector<std::string>& errors() const { return errors_; }

private:
    struct Glyph {
        int width = 0;
        std::array<std::uint8_t, glyph_rows> rows{};  // bit x = ink at column x
        bool defined = false;
    };

    static int fix_scale(int scale) { return scale < 1 ? 1 : scale; }
    static bool read_glyph(const char* const rows[], std::size_t column, std::size_t width, Glyph& glyph);
    void build_strips();
    const Glyph& glyph_for(unsigned char byte) const;
    int line_width(std::string_view line) const;
    void draw_line(Image& target, std::string_view line, int x, int y, Color ink, int scale) const;

    std::array<Glyph, 128> glyphs_{};
    Glyph fallback_;
    std::vector<std::string> errors_;
};

}  // namespace engine
