#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/PixelFont.h"

namespace engine {

// The pixel font's file (assets "fonts/pixel_font.txt"): lines starting
// with '#' and blank lines are notes between glyphs; each glyph is a line
//     glyph U+00C4 Ä
// (the code point, then optionally the character itself, which must be the
// same) and then nine rows of '#' (ink) and '.', all of one width from 1
// to 16: rows 0-6 reach from the top of a capital to the baseline, rows 7-8
// hold descenders. An accented capital has eleven rows, the first two its
// accent over the cap line. Code points below U+0020, surrogates and
// values above U+10FFFF cannot be glyphs, nor can one be given twice.
//
// The font, or nothing when the file has any mistake: each is one line
// in `errors` naming `name` and the line.
std::optional<PixelFont> parse_pixel_font(std::string_view text, const std::string& name,
                                          std::vector<std::string>& errors);

}  // namespace engine
