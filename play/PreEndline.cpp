/*
 * Tracks what is inside the zone as a list of handles and drives the warning from it. An enter
 * adds a handle and shows the warning; an exit removes one and hides the warning once the list is
 * empty.
 */
#include "play/PreEndline.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

namespace {

engine::SpriteRenderer* warning_sprite(const engine::Ref<engine::Animator>& animator) {
    engine::Animator* a = animator.get();
    return a ? a->game_object().get<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void PreEndline::awake() {
    ResetHitobjects();
    // Hides just the sprite; the animators' flags are not touched until the first enter or exit.
    if (engine::SpriteRenderer* sprite = warning_sprite(WarningSpriteAnimator)) sprite->set_enabled(false);
}

void PreEndline::on_trigger_enter(engine::GameObject& other) {
    hitobjects.emplace_back(&other);
    world().log().info("Preendline reached");
    show_warning(true);
}

void PreEndline::on_trigger_exit(engine::GameObject& other) {
    const engine::ObjectHandle leaving(&other);
    // Removes one entry, so an object that entered twice must leave twice before the warning can
    // go.
    if (auto it = std::find(hitobjects.begin(), hitobjects.end(), leaving); it != hitobjects.end())
        hitobjects.erase(it);
    // An exit after ResetHitobjects finds no entry, yet still gets past here when the list is
    // empty and clears a leftover warning.
    if (!hitobjects.empty()) return;
    world().log().info("Endlije reached");
    show_warning(false);
}

void PreEndline::show_warning(bool shown) {
    if (engine::Animator* a = NearEndlineAnimator.get()) a->set_bool("IsNearEndline", shown);
    if (engine::Animator* a = WarningSpriteAnimator.get()) a->set_bool("IsNearEndline", shown);
    if (engine::SpriteRenderer* sprite = warning_sprite(WarningSpriteAnimator)) sprite->set_enabled(shown);
}

bool PreEndline::warning_shown() const {
    const engine::SpriteRenderer* sprite = warning_sprite(WarningSpriteAnimator);
    return sprite && sprite->enabled();
}

}  // namespace game
