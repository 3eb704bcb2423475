/*
 * A thrown bottle's contact is settled by comparing tags. A hit goes through the live controller,
 * which gets the feedback, the flying copy and the puzzle cell in turn, while a mismatch shakes
 * the camera and reports a break. Both paths finish by destroying the bottle.
 */
#include "play/Match.h"

#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/CameraShaker.h"
#include "play/Gamemanager.h"

namespace game {

void Match::start() {
    spr = game_object().get<engine::SpriteRenderer>();
}

void Match::on_collision_enter(const engine::Collision2D& collision) {
    engine::GameObject& bottle = game_object();
    engine::GameObject* other = collision.other.get();
    // Only the other object's tag is tested for "wildcard". A contact whose object reads empty
    // counts as a mismatch.
    const bool match = other && (other->tag() == bottle.tag() || other->tag() == "wildcard");
    if (match) {
        hit(*other);
    } else {
        shake_camera();
        world().destroy(bottle);
        if (Gamemanager* gm = Gamemanager::instance.get()) gm->MakeorBreak(false, bottle.world_position());
    }
    world().log().info("collided");
    world().destroy(bottle);
}

void Match::hit(engine::GameObject& target) {
    if (Gamemanager* gm = Gamemanager::instance.get()) {
        gm->MakeorBreak(true, game_object().world_position());
        if (const engine::SpriteRenderer* look = spr.get()) gm->bottleSpawner(target, *look);
        gm->Puzzlepanel();
        gm->movetowards = true;
    }
    // Runs even without a controller, and last, so bottleSpawner is handed the target before this
    // switches it off.
    target.set_active(false);
}

void Match::shake_camera() {
    if (engine::CameraShaker* shaker = world().services().shake)
        shaker->shake_once(break_shake_magnitude, break_shake_roughness, break_shake_fade_in, break_shake_fade_out);
}

}  // namespace game
