/*
 * Switches an audio object off at start and, on unlock(), resumes time and hides the panel.
 */
#include "levels/TutorialManager.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace game {

void TutorialManager::start() {
    if (engine::GameObject* audio = Audiomanager.get()) audio->set_active(false);
}

void TutorialManager::unlock() {
    // Time resumes even when the handles below are empty.
    world().time().set_time_scale(1);
    if (engine::Animator* transition = imganim.get()) transition->set_trigger(Scene_outpara);
    if (engine::GameObject* panel = tutpanel.get()) panel->set_active(false);
}

}  // namespace game
