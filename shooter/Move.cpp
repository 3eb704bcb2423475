/*
 * Remembers a local start position, returns to it on reset and whenever enabled, and moves towards
 * a world point while the Gamemanager's input flag is set.
 */
#include "shooter/Move.h"

#include "platform/core/World.h"
#include "play/Gamemanager.h"

namespace game {

void Move::awake() {
    // Has to be taken before on_enable runs, which writes it back.
    orignalpos = game_object().local_position();
}

void Move::on_enable() {
    reset();
}

void Move::reset() {
    game_object().set_local_position(orignalpos);
}

void Move::update() {
    const Gamemanager* gm = Gamemanager::instance.get();
    if (!gm || !gm->input) return;
    engine::GameObject& formation = game_object();
    const engine::Vec3 from{formation.world_position().xy(), 0};
    const float step = speed * static_cast<float>(world().time().delta());
    formation.set_world_position(engine::move_towards(from, engine::Vec3{targetpos, 0}, step));
}

}  // namespace game
