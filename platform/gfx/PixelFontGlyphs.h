#pragma once
#include <span>

namespace engine {

// The built-in font's glyphs as drawn text: a strip lists some characters
// and nine rows in which their glyphs stand side by side, one space apart.
// '#' is ink. Rows 0-6 reach from the top of a capital to the baseline;
// rows 7-8 hold descenders.
struct GlyphStrip {
    const char* characters;
    const char* rows[9];
};

std::span<const GlyphStrip> pixel_font_strips();

// The box drawn for characters the font does not have, in the same form.
const char* const* pixel_font_fallback_rows();

}  // namespace engine
