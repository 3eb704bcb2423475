/*
 * Funnels collisions and trigger overlaps into touch_begins and touch_ends, which share the hit
 * latch. The loss itself is left to Gamemanager, so without a live instance just the animation
 * plays.
 */
#include "play/Death.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "play/Gamemanager.h"

namespace game {

void Death::start() {
    EndlineAnimator = game_object().get<engine::Animator>();
    hit = false;
}

void Death::on_collision_enter(const engine::Collision2D& collision) {
    touch_begins(collision.other.get());
}

void Death::on_collision_exit(const engine::Collision2D&) {
    touch_ends();
}

void Death::on_trigger_enter(engine::GameObject& other) {
    touch_begins(&other);
}

void Death::on_trigger_exit(engine::GameObject&) {
    touch_ends();
}

void Death::touch_begins(const engine::GameObject* other) {
    world().log().info("Endline reached");
    if (!hit) {
        if (engine::Animator* animator = EndlineAnimator.get()) animator->set_trigger("EndlineTrigger");
        if (Gamemanager* gm = Gamemanager::instance.get()) {
            // A contact may come without a live object; the line's own position then places the
            // break effect.
            const engine::Vec3 at = other ? other->world_position() : game_object().world_position();
            gm->MakeorBreak(false, at);
            gm->SetGameOver(Gamemanager::LossReason::EndLine);
        }
    }
    // Latched even if SetGameOver refused the loss, so a lasting touch gives its feedback once.
    hit = true;
}

}  // namespace game
