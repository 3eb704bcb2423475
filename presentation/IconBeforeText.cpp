/*
 * The icon's place is worked out afresh in each late update from the measured ink of its text, so
 * it follows a text that changes. Ink is measured in canvas coordinates but the layout is relative
 * to the parent, so positions are converted one way to place the icon and back to test for
 * overlap.
 */
#include "presentation/IconBeforeText.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "presentation/TextInk.h"

namespace game {

void IconBeforeText::late_update() {
    const engine::UiText* beside = text.get();
    const engine::Canvas* canvas = canvas_above(game_object());
    auto* rect = game_object().get<engine::UiRect>();
    engine::GameObject* parent = game_object().parent();
    if (!beside || !canvas || !rect || !parent) return;
    const engine::IntRect ink = ink_of(*beside, canvas->font());
    auto* image = game_object().get<engine::UiImage>();
    if (ink.width <= 0) {  // nothing to stand before
        if (image) image->set_enabled(false);
        return;
    }
    const engine::IntRect area = engine::ui_rect_of(*parent);
    const float width = rect->size.x, height = rect->size.y;
    // With ink at 50, the parent at 10, a gap of 1 and a width of 8, x is 31: the icon ends at 39,
    // one pixel before the ink at 40.
    const float x = static_cast<float>(ink.x - area.x - gap) - width;
    const float y = static_cast<float>(ink.y - area.y) + (static_cast<float>(ink.height) - height) / 2;
    rect->set_layout(engine::UiLayout::at(engine::ui_anchor::top_left, {x, y}, {width, height}));
    const engine::IntRect icon{static_cast<int>(x) + area.x, static_cast<int>(y) + area.y, static_cast<int>(width),
                               static_cast<int>(height)};
    const engine::UiText* other = clear_of.get();
    const bool covers = other && overlap(icon, ink_of(*other, canvas->font()));
    if (image) image->set_enabled(!covers);
}

}  // namespace game
