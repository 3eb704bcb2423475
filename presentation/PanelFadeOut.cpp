/*
 * Draws the captured look of a panel with falling alpha until its time runs out, a later press
 * comes or its object is destroyed. Each of these ends in finish(), which tells whoever waits on
 * gone.
 */
#include "presentation/PanelFadeOut.h"

#include "platform/core/World.h"
#include "platform/gfx/Draw.h"
#include "platform/ui/Canvas.h"

namespace game {

void PanelFadeOut::awake() {
    born_frame_ = world().time().frame_count();
}

void PanelFadeOut::update() {
    if (!fading()) return;
    left_ -= world().time().unscaled_delta();
    // The press that closed the panel is not the one that skips its going.
    const bool skipped = world().time().frame_count() != born_frame_ && world().input().pressed_anything();
    if (left_ <= 0 || skipped) finish();
}

void PanelFadeOut::draw_screen(engine::Image& target) {
    if (!fading()) return;
    // Halfway, t is 0.5 and the alpha 0.25.
    const double t = left_ / seconds;
    engine::blit(target, look, 0, 0, engine::Color{1, 1, 1, static_cast<float>(t * t)});  // quick, then gentle
}

void PanelFadeOut::on_destroy() {
    finish();
}

void PanelFadeOut::finish() {
    // Once the time is used up and the callback taken, a further call does nothing, such as one
    // from on_destroy after finish() itself had the object destroyed.
    if (!fading() && !gone) return;
    left_ = 0;
    if (!game_object().destroyed()) world().destroy(game_object());
    if (auto tell = std::move(gone)) {
        // A moved-from std::function may still hold a target, so it is emptied before the call,
        // which could lead back into finish().
        gone = nullptr;
        tell();
    }
}

PanelFadeOut* fade_out(const engine::GameObject& panel) {
    const engine::Canvas* canvas = nullptr;
    for (const engine::GameObject* o = &panel; o && !canvas; o = o->parent()) {
        if (o->destroyed()) return nullptr;
        canvas = o->get<engine::Canvas>();
    }
    if (!canvas) return nullptr;
    engine::Image look = canvas->draw_as_shown(panel);
    if (look.empty()) return nullptr;
    auto& picture = panel.world().create(panel.name() + " Going").add<PanelFadeOut>();
    picture.look = std::move(look);
    picture.layer_order = canvas->layer_order;
    return &picture;
}

}  // namespace game
