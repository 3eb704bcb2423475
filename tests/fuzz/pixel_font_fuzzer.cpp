// libFuzzer target for the pixel font file: taken, with every glyph nine
// rows of a sane width and every text measured and drawn without reading
// past its end, or refused with one-line mistakes naming the file.
#include <cstdint>

#include "platform/gfx/PixelFontFile.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::optional<std::string> problem(std::string_view text) {
    std::vector<std::string> errors;
    const auto font = engine::parse_pixel_font(text, "pixel_font.txt", errors);
    if (auto p = fuzz::taken_or_refused(font.has_value(), errors, "pixel font")) return p;
    if (auto p = fuzz::badly_placed(errors, "pixel_font.txt:")) return p;
    if (!font) return std::nullopt;
    for (char32_t c : font->code_points()) {
        const engine::PixelGlyph& glyph = *font->find(c);
        if (glyph.width < 1 || glyph.width > engine::PixelGlyph::max_width) return "a glyph of width 0 or too wide";
        for (std::uint16_t row : glyph.rows)
            if (row >> glyph.width) return "a glyph with ink beyond its width";
    }
    // The file's own bytes as text: any UTF-8, good or bad, measures and draws.
    engine::Image image(64, 32);
    font->draw_text(image, text, 0, 0, engine::Color::white());
    if (font->text_width(text) < 0) return "a negative width";
    for (char32_t c : font->missing_glyphs(text))
        if (font->has_glyph(c) && c != U'\uFFFD') return "a glyph reported missing that the font has";
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::report(problem(fuzz::text_of(data, size)));
}
