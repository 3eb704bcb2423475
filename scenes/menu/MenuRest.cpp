/*
 * Counts real seconds without input and, at the limit, disables the listed behaviours; input
 * resets the count and enables them again.
 */
#include "scenes/menu/MenuRest.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"

namespace game {

void MenuRest::update() {
    const engine::Input& input = world().input();
    if (input.touch_count() > 0 || input.key_pressed()) {
        quiet_seconds_ = 0;
        // The behaviours are touched only when the state changes, not on every frame.
        if (resting_) set_playing(true);
        return;
    }
    quiet_seconds_ += world().time().unscaled_delta();
    if (!resting_ && quiet_seconds_ >= rest_after_seconds) set_playing(false);
}

void MenuRest::set_playing(bool playing) {
    resting_ = !playing;
    for (const engine::Ref<engine::Behaviour>& part : show)
        if (engine::Behaviour* b = part.get()) b->set_enabled(playing);
}

}  // namespace game
