#include "platform/ui/UiText.h"

#include <cmath>

namespace engine {

namespace {

// The font scale after the element's own scale: 0 when it has shrunk away.
int effective_scale(int font_scale, Vec2 scale) {
    const float s = static_cast<float>(font_scale < 1 ? 1 : font_scale) * std::abs(scale.y);
    if (!std::isfinite(s) || s < 0.5f) return 0;
    return s > 64 ? 64 : static_cast<int>(std::lround(s));
}

void append_wrapped_line(const PixelFont& font, std::string_view line, int width, int scale, std::string& out) {
    std::string current;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view word = line.substr(start, end - start);
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        if (!current.empty() && font.text_width(candidate, scale) > width) {
            out += current + "\n";
            current = std::string(word);
        } else {
            current = std::move(candidate);
        }
        start = end + 1;
    }
    out += current;
}

}  // namespace

std::string wrap_text(const PixelFont& font, std::string_view text, int width, int scale) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        append_wrapped_line(font, line, width, scale, out);
        if (end == std::string_view::npos) return out;
        out += '\n';
        start = end + 1;
    }
}

void UiText::draw_ui(Image& target, const UiDrawArgs& args) const {
    if (text.empty() || !args.font) return;
    const int scale = effective_scale(font_scale, args.scale);
    if (scale == 0) return;
    const PixelFont& font = *args.font;
    const IntRect& r = args.rect;
    const std::string wrapped = wrap ? wrap_text(font, text, r.width, scale) : std::string();
    const std::string_view shown = wrap ? std::string_view(wrapped) : std::string_view(text);

    // The block's height leaves out the spacing below its last line.
    const int block = font.text_height(shown, scale) - PixelFont::line_spacing * scale;
    int y = r.y;
    if (v_align == TextVAlign::Middle) y = r.y + (r.height - block) / 2;
    if (v_align == TextVAlign::Bottom) y = r.y + r.height - block;
    int x = r.x;
    if (align == TextAlign::Centre) x = r.x + r.width / 2;
    if (align == TextAlign::Right) x = r.x + r.width;
    const Color ink = draw_color(args.alpha);
    if (!(ink.a > 0)) return;  // also NaN
    font.draw_text_aligned(target, shown, x, y, align, ink, scale);
}

}  // namespace engine
