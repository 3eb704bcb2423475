#include "scenes/FocusRule.h"

#include "platform/services/AudioService.h"
#include "play/Gamemanager.h"

namespace game {

void focus_changed(engine::World& world, bool focused) {
    if (engine::AudioService* audio = world.services().audio) audio->set_suspended(!focused);
    if (focused) return;
    // Only a level being played: the level selection and the end panels
    // have nothing running that the player could miss.
    Gamemanager* gm = Gamemanager::instance.get();
    if (gm && gm->input && world.time().time_scale() > 0) {
        gm->OnClickPause();
        world.log().info("Paused while the player is away");
    }
}

}  // namespace game
