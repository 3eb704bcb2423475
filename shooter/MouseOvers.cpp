#include "shooter/MouseOvers.h"

#include "platform/render/SpriteRenderer.h"
#include "play/Gamemanager.h"

namespace game {

void MouseOvers::awake() {
    spr = game_object().get<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* s = spr.get()) Orignalcolr = s->color;
}

void MouseOvers::on_pointer_over() {
    const Gamemanager* gm = Gamemanager::instance.get();
    if (!gm || !gm->input) return;
    if (engine::SpriteRenderer* s = spr.get()) s->color = MouseOverColor;
}

void MouseOvers::on_pointer_exit() {
    if (engine::SpriteRenderer* s = spr.get()) s->color = Orignalcolr;
}

}  // namespace game
