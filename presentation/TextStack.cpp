/*
 * Places the listed texts downwards from top each frame, each as high as its wrapped words, and
 * then sizes the panel by the height they took beyond one line each.
 */
#include "presentation/TextStack.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "presentation/TextInk.h"

namespace game {

void TextStack::late_update() {
    const engine::Canvas* canvas = canvas_above(game_object());
    auto* panel = game_object().get<engine::UiRect>();
    if (!canvas || !panel) return;
    const engine::PixelFont& font = canvas->font();
    float y = top;
    float beyond_one_line = 0;
    for (const engine::Ref<engine::UiText>& ref : texts) {
        engine::UiText* text = ref.get();
        // A text that is gone, or has no rect, leaves no gap in the stack.
        if (!text) continue;
        auto* rect = text->game_object().get<engine::UiRect>();
        if (!rect) continue;
        const int width = static_cast<int>(rect->size.x);
        const int scale = std::max(1, text->font_scale);
        // An empty text still takes one line, so those under it keep their places.
        const auto height = static_cast<float>(
            text->text.empty() ? font.line_height(scale)
                               : font.text_height(engine::wrap_text(font, text->text, width, scale), scale));
        rect->offset.y = y;
        rect->size.y = height;
        y += height;
        // With a line height of 10, a text 30 high adds 20.
        beyond_one_line += height - static_cast<float>(font.line_height(scale));
    }
    float height = base_height + beyond_one_line;
    // Only the panel is cut to its parent's height; the texts keep theirs.
    if (const engine::GameObject* parent = game_object().parent())
        height = std::min(height, static_cast<float>(engine::ui_rect_of(*parent).height));
    panel->size.y = height;
}

}  // namespace game
