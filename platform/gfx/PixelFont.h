#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/math/Color.h"

namespace engine {

enum class TextAlign { Left, Centre, Right };

// One letter of the pixel font: its width, nine rows of ink from the cap
// line down, and the two rows over the cap line where an accented capital
// holds its accent.
struct PixelGlyph {
    static constexpr int rows_count = 9;
    static constexpr int over_count = 2;
    static constexpr int max_width = 16;
    int width = 0;
    std::array<std::uint16_t, rows_count> rows{};  // bit x = ink at column x
    std::array<std::uint16_t, over_count> over{};  // the rows above rows[0], top first

    bool reaches_over() const { return over[0] != 0 || over[1] != 0; }

    bool operator==(const PixelGlyph&) const = default;
};

// The game's pixel font: capitals and digits 7 pixels high, small letters
// with ascenders and descenders, glyphs of their own widths with 1 pixel
// between them and no kerning. An accented capital is a full capital with
// its accent in the two rows over the cap line: a line that holds one is
// two rows taller, at its top, so the accent meets neither the line above
// nor the edge of the text.
// Text is UTF-8 and may have several lines split by '\n'; a character the
// font lacks, and bytes that are not UTF-8, show as a box. Sizes scale with
// `scale`, a whole number from 1 up. Copies share their glyphs.
class PixelFont {
public:
    static constexpr int glyph_rows = PixelGlyph::rows_count;  // 7 above the baseline, 2 below
    static constexpr int cap_height = 7;
    static constexpr int letter_spacing = 1;
    static constexpr int line_spacing = 1;

    // The built-in letters: ASCII only, what the game draws with when its
    // font file cannot be read.
    PixelFont();
    // A font of `glyphs` (code point and glyph; later ones of the same code
    // point are dropped).
    explicit PixelFont(std::vector<std::pair<char32_t, PixelGlyph>> glyphs);

    // Distance from one line's top to the next line's top.
    int line_height(int scale = 1) const { return (glyph_rows + line_spacing) * fix_scale(scale); }
    // Width of the widest line; `condensed` sets the letters with no space
    // between them, the last resort of a line too long for its place.
    int text_width(std::string_view text, int scale = 1, bool condensed = false) const;
    // Number of lines times line_height(), and the rows over the cap line
    // of each line that reaches over it.
    int text_height(std::string_view text, int scale = 1) const;
    // The rows over the cap line the first line of `text` takes: 2 rows
    // when it holds an accented capital, else 0.
    int first_line_over(std::string_view text, int scale = 1) const;
    int glyph_width(char32_t c) const { return glyph_for(c).width; }
    bool has_glyph(char32_t c) const { return find(c) != nullptr; }
    // The glyph of `c`; null when the font lacks it.
    const PixelGlyph* find(char32_t c) const;
    // The characters of a UTF-8 text the font lacks and would draw as a
    // box, in order of first appearance, once each. Line breaks are never
    // missing; bytes that are not UTF-8 count as U+FFFD.
    std::vector<char32_t> missing_glyphs(std::string_view utf8) const;
    // Every code point the font has, in order.
    std::vector<char32_t> code_points() const;
    std::size_t glyph_count() const { return glyphs_->size(); }
    // The box drawn for what the font lacks.
    const PixelGlyph& placeholder() const { return placeholder_; }

    // Draws with the top-left corner of the first line at (x, y) (its
    // accents over the cap line from y down, when it has any).
    void draw_text(Image& target, std::string_view text, int x, int y, Color colour, int scale = 1) const;
    // Draws each line with its left edge, centre or right edge at x.
    void draw_text_aligned(Image& target, std::string_view text, int x, int y, TextAlign align, Color colour,
                           int scale = 1, bool condensed = false) const;

    // Mistakes found in the built-in glyph table (none in a good build).
    const std::vector<std::string>& errors() const { return errors_; }

private:
    using Glyphs = std::vector<std::pair<char32_t, PixelGlyph>>;  // sorted by code point

    static int fix_scale(int scale) { return scale < 1 ? 1 : scale; }
    void take_glyphs(Glyphs glyphs);
    const PixelGlyph& glyph_for(char32_t c) const;
    int line_width(std::string_view line, int spacing) const;
    bool line_reaches_over(std::string_view line) const;
    void draw_line(Image& target, std::string_view line, int x, int y, Color ink, int scale, int spacing) const;

    std::shared_ptr<const Glyphs> glyphs_;
    PixelGlyph placeholder_;
    std::vector<std::string> errors_;
};

}  // namespace engine
