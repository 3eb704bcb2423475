#include "play/Balls.h"

#include "platform/core/World.h"
#include "play/Gamemanager.h"

namespace game {

void Balls::on_collision_enter(const engine::Collision2D& collision) {
    if (const engine::GameObject* other = collision.other.get(); other && other->compare_tag("Player"))
        world().log().info("Player");
}

void Balls::count_in(Gamemanager* gm) {
    if (!gm || counted_by_.get() == gm) return;
    leave();
    counted_by_ = gm;
    gm->target_shown();
}

// A target that comes into play before the controller takes charge is
// counted when it does (Gamemanager::start).
void Balls::on_enable() {
    count_in(Gamemanager::instance.get());
}

void Balls::on_disable() {
    leave();
}

void Balls::on_destroy() {
    leave();
}

void Balls::leave() {
    if (Gamemanager* gm = counted_by_.get()) gm->target_gone();
    counted_by_ = {};
}

}  // namespace game
