#include "levels/TutorialManager.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "play/Gamemanager.h"

namespace game {

void TutorialManager::start() {
    if (engine::GameObject* audio = Audiomanager.get()) audio->set_active(false);
    if (Gamemanager* gm = Gamemanager::instance.get()) gm->input = false;
}

void TutorialManager::unlock() {
    world().time().set_time_scale(1);
    if (engine::Animator* transition = imganim.get()) transition->set_trigger(Scene_outpara);
    if (engine::GameObject* panel = tutpanel.get()) panel->set_active(false);
    if (Gamemanager* gm = Gamemanager::instance.get()) gm->input = true;
}

}  // namespace game
