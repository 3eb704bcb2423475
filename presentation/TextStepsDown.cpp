#include "presentation/TextStepsDown.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace game {
namespace {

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
    return a.width > 0 && b.width > 0 && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

void TextStepsDown::start() {
    if (const auto* rect = game_object().get<engine::UiRect>()) own_ = *rect;
}

void TextStepsDown::late_update() {
    auto* rect = game_object().get<engine::UiRect>();
    const auto* text = game_object().get<engine::UiText>();
    const engine::UiText* other = clear_of.get();
    const engine::Canvas* canvas = canvas_above(game_object());
    if (!rect || !text || !other || !canvas) return;
    rect->set_layout(own_);  // judged where it stands of its own
    const bool step_down = overlap(ink_of(*text, canvas->font()), ink_of(*other, canvas->font()));
    if (step_down) rect->set_layout(below);
    if (engine::GameObject* way = makes_way.get(); way && way->active_self() == step_down) way->set_active(!step_down);
}

}  // namespace game
