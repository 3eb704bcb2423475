/*
 * Remembers the text's starting layout, then each frame measures its ink there against the other
 * text's and chooses between that layout and below.
 */
#include "presentation/TextStepsDown.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "presentation/TextInk.h"

namespace game {

void TextStepsDown::start() {
    if (const auto* rect = game_object().get<engine::UiRect>()) own_ = *rect;
}

void TextStepsDown::late_update() {
    auto* rect = game_object().get<engine::UiRect>();
    const auto* text = game_object().get<engine::UiText>();
    const engine::UiText* other = clear_of.get();
    const engine::Canvas* canvas = canvas_above(game_object());
    if (!rect || !text || !other || !canvas) return;
    // Judged from below, the inks might no longer meet, and the text would jump up and down from
    // frame to frame.
    rect->set_layout(own_);  // judged where it stands of its own
    const bool step_down = overlap(ink_of(*text, canvas->font()), ink_of(*other, canvas->font()));
    if (step_down) rect->set_layout(below);
    if (engine::GameObject* way = makes_way.get(); way && way->active_self() == step_down) way->set_active(!step_down);
}

}  // namespace game
