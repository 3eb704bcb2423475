#include "puzzle/Disable.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "puzzle/MiniPuzzle.h"

namespace game {

// The pipe's clip calls back by event name, so bind them to the animator
// beside this component as soon as the pipe exists.
void Disable::awake() {
    if (engine::Animator* animator = game_object().get<engine::Animator>()) {
        animator->on_event(text_event, [this] { UpdateText_LevelCompelete(); });
        animator->on_event(end_event, [this] { deActive(); });
    } else {
        world().log().warning("The combo pipe has no animator: its pouring never ends");
    }
}

// The handlers point at this component: they go with it.
void Disable::on_destroy() {
    if (engine::Animator* animator = game_object().get<engine::Animator>()) {
        animator->clear_event(text_event);
        animator->clear_event(end_event);
    }
}

void Disable::start() {
    MN = world().find_first<MiniPuzzle>();
}

MiniPuzzle* Disable::puzzle() const {
    if (MiniPuzzle* mn = MN.get()) return mn;
    return world().find_first<MiniPuzzle>();
}

void Disable::UpdateText_LevelCompelete() {
    MiniPuzzle* mn = puzzle();
    if (!mn) return;
    mn->UpdateComboText_EndOfanim();
    if (mn->LevelComplete_) world().log().info("Lvel is already complete do something");
}

void Disable::deActive() {
    MiniPuzzle* mn = puzzle();
    if (mn) mn->CheckIfLevelComplete();
    game_object().set_active(false);
    if (mn) mn->pour_ended();
}

}  // namespace game
