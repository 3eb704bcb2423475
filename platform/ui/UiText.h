#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/PixelFont.h"
#include "platform/ui/TextTable.h"
#include "platform/ui/UiGraphic.h"

namespace engine {

enum class TextVAlign { Top, Middle, Bottom };

// A text in the game's pixel font, aligned in its rectangle. Text too wide
// for it breaks at spaces with `wrap`; with `condense`, a line still too
// wide (a long word, or a one-line label) is drawn with no space between
// its letters. What is too wide even so runs over the edges.
class UiText : public UiGraphic {
public:
    UiText() { raycast_target = false; }
    explicit UiText(std::string initial, Color ink = Color::white()) : text(std::move(initial)) {
        color = ink;
        raycast_target = false;
    }

    std::string text;
    TextAlign align = TextAlign::Centre;
    TextVAlign v_align = TextVAlign::Middle;
    int font_scale = 1;  // whole multiples of the font's size; the object's scale multiplies it
    bool wrap = false;
    bool condense = false;
    // With `wrap`: a line too wide for the rectangle also breaks on either
    // side of this character, as few times as it must ('/' sets "10/12" as
    // "10/" over "12"); 0 for none.
    char break_at = 0;

    // The table key `text` was said from, with its placeholders' values, and
    // the words it gave: a change of language says it again, unless the
    // text was since set to something else.
    std::string said_key;
    TextArgs said_args;
    std::string said_text;

    void draw_ui(Image& target, const UiDrawArgs& args) const override;
    // The box of the ink: the widest line across, every line down.
    IntRect drawn_rect(const UiDrawArgs& args) const override;

private:
    struct Placement {
        std::string shown;  // the text as drawn, wrapped
        int x = 0, y = 0;   // the alignment point of the first line
        int scale = 0;      // 0: nothing is drawn
        bool condensed = false;
    };
    Placement place(const UiDrawArgs& args) const;
};

// Breaks `text` into lines no wider than `width` pixels, at spaces; a word
// wider than the line stands alone on its line. Existing line breaks stay.
std::string wrap_text(const PixelFont& font, std::string_view text, int width, int scale = 1);

}  // namespace engine
