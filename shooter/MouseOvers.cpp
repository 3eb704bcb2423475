/*
 * Remembers the renderer's colour on awake, paints the hover colour only while the Gamemanager's
 * input flag is set, and restores the remembered colour without asking that flag, so that a tint
 * cannot stick when play pauses under the pointer.
 */
#include "shooter/MouseOvers.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "play/Gamemanager.h"

namespace game {

void MouseOvers::awake() {
    spr = game_object().get<engine::SpriteRenderer>();
    tiled = game_object().get<engine::TiledSpriteRenderer>();
    // An object with both renderers gets the plain sprite's colour back on both.
    if (engine::SpriteRenderer* s = spr.get())
        Orignalcolr = s->color;
    else if (engine::TiledSpriteRenderer* t = tiled.get())
        Orignalcolr = t->color;
}

void MouseOvers::on_pointer_over() {
    const Gamemanager* gm = Gamemanager::instance.get();
    if (gm && gm->input) paint(MouseOverColor);
}

void MouseOvers::on_pointer_exit() {
    paint(Orignalcolr);
}

void MouseOvers::paint(engine::Color colour) {
    if (engine::SpriteRenderer* s = spr.get()) s->color = colour;
    if (engine::TiledSpriteRenderer* t = tiled.get()) t->color = colour;
}

}  // namespace game
