#include "platform/ui/UiText.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

// The font scale after the element's own scale: 0 when it has shrunk away.
int effective_scale(int font_scale, Vec2 scale) {
    // Only the vertical scale counts, whatever its sign: a font scale of 2 at 0.6 gives 1.2 and
    // draws at 1, while at 0.2 it gives 0.4 and draws nothing.
    const float s = static_cast<float>(font_scale < 1 ? 1 : font_scale) * std::abs(scale.y);
    if (!std::isfinite(s) || s < 0.5f) return 0;
    return s > 64 ? 64 : static_cast<int>(std::lround(s));
}

void append_wrapped_line(const PixelFont& font, std::string_view line, int width, int scale, std::string& out) {
    std::string current;
    std::size_t start = 0;
    // The `<=` allows one last, empty word after a trailing space, which keeps that space if it
    // fits; an empty line passes once and adds nothing.
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view word = line.substr(start, end - start);
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        // The first word is taken without measuring, so a word too wide cannot cause an empty line
        // before it.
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

// A line too wide for `width` also breaks on either side of each `mark`,
// as few times as it must: "10/12" is "10/" over "12", or "10", "/", "12"
// where even "10/" is too wide.
std::string break_at_marks(const PixelFont& font, const std::string& text, char mark, int width, int scale) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // A mark ends its piece ("10/" and "12") unless that is too wide on
        // its own line.
        std::vector<std::string> pieces{""};
        for (char c : line) {
            pieces.back() += c;
            if (c == mark) pieces.emplace_back();
        }
        std::vector<std::string> parts;
        for (const std::string& piece : pieces) {
            if (piece.size() > 1 && piece.back() == mark && font.text_width(piece, scale) > width) {
                parts.push_back(piece.substr(0, piece.size() - 1));
                parts.emplace_back(1, mark);
            } else if (!piece.empty()) {
                parts.push_back(piece);
            }
        }
        std::string current;
        for (const std::string& piece : parts) {
            if (!current.empty() && font.text_width(current + piece, scale) > width) {
                out += current + '\n';
                current.clear();
            }
            current += piece;
        }
        out += current;
        if (end >= text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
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

UiText::Placement UiText::place(const UiDrawArgs& args) const {
    Placement p;
    if (text.empty() || !args.font) return p;
    p.scale = effective_scale(font_scale, args.scale);
    if (p.scale == 0) return p;
    const PixelFont& font = *args.font;
    const IntRect& r = args.rect;
    p.shown = wrap ? wrap_text(font, text, r.width, p.scale) : text;
    if (wrap && break_at) p.shown = break_at_marks(font, p.shown, break_at, r.width, p.scale);
    p.condensed = condense && font.text_width(p.shown, p.scale) > r.width;
    // The block's height leaves out the spacing below its last line.
    const int block = font.text_height(p.shown, p.scale) - PixelFont::line_spacing * p.scale;
    p.y = r.y;
    if (v_align == TextVAlign::Middle) p.y = r.y + (r.height - block) / 2;
    // Accents over a first line's capitals that do not fit in the box
    // above its letters rise out of it: the letters stand where they would
    // without them.
    const int over = font.first_line_over(p.shown, p.scale);
    if (v_align == TextVAlign::Middle && over > 0 && block > r.height)
        p.y = r.y + (r.height - (block - over)) / 2 - over;
    if (v_align == TextVAlign::Bottom) p.y = r.y + r.height - block;
    p.x = r.x;
    if (align == TextAlign::Centre) p.x = r.x + r.width / 2;
    if (align == TextAlign::Right) p.x = r.x + r.width;
    return p;
}

void UiText::draw_ui(Image& target, const UiDrawArgs& args) const {
    const Placement p = place(args);
    if (p.scale == 0) return;
    const Color ink = draw_color(args.alpha);
    if (!(ink.a > 0)) return;  // also NaN
    args.font->draw_text_aligned(target, p.shown, p.x, p.y, align, ink, p.scale, p.condensed);
}

IntRect UiText::drawn_rect(const UiDrawArgs& args) const {
    const Placement p = place(args);
    if (p.scale == 0) return {};
    const PixelFont& font = *args.font;
    const int width = font.text_width(p.shown, p.scale, p.condensed);
    const int height = font.text_height(p.shown, p.scale) - PixelFont::line_spacing * p.scale;
    int left = p.x;
    if (align == TextAlign::Centre) left = p.x - width / 2;
    if (align == TextAlign::Right) left = p.x - width;
    return {left, p.y, width, height};
}

}  // namespace engine
