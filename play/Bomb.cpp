#include "play/Bomb.h"

#include "platform/core/BoxCollider2D.h"
#include "platform/core/World.h"
#include "play/Balls.h"
#include "play/Border.h"
#include "shooter/PlayerController.h"

namespace game {

namespace {

void let_the_shooter_throw_bottles() {
    PlayerController::ShootBomb = false;
    PlayerController::canshoot = true;
}

}  // namespace

void Bomb::awake() {
    col = game_object().get<engine::BoxCollider2D>();
}

void Bomb::on_collision_enter(const engine::Collision2D&) {
    if (engine::BoxCollider2D* box = col.get()) {
        box->size = blast_size;
        world().physics().resize_collider(*box);
    }
    let_the_shooter_throw_bottles();
}

void Bomb::on_trigger_enter(engine::GameObject& other) {
    // A target only leaves play, as a hit one does, so the next load of its
    // level brings it back. The border stays: it removes the bomb itself.
    if (other.get<Balls>())
        other.set_active(false);
    else if (!other.get<Border>())
        world().destroy(other);
    // Gone at the end of the frame, after every other target that entered
    // the blast in this frame's steps has been cleared.
    spent_ = true;
}

void Bomb::late_update() {
    if (spent_) world().destroy(game_object());
}

void Bomb::on_destroy() {
    let_the_shooter_throw_bottles();
}

}  // namespace game
