/*
 * Finds the canvas and the inked area of a text and tests whether two such areas meet, changing
 * none of the objects.
 */
#include "presentation/TextInk.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace game {

const engine::Canvas* canvas_above(const engine::GameObject& o) {
    for (const engine::GameObject* up = &o; up; up = up->parent())
        if (const auto* canvas = up->get<engine::Canvas>()) return canvas;
    return nullptr;
}

engine::IntRect ink_of(const engine::UiText& text, const engine::PixelFont& font) {
    const engine::UiDrawArgs args{engine::ui_rect_of(text.game_object()), {1, 1}, 1, &font};
    return text.drawn_rect(args);
}

bool overlap(const engine::IntRect& a, const engine::IntRect& b) {
    // The far edges are exclusive: with a at x 0, 10 wide, and b at x 10, 10 < 10 fails, so they
    // only touch.
    return a.width > 0 && b.width > 0 && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace game
