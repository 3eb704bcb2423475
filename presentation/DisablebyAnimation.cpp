/*
 * Sets the active flag of the attached object directly, without looking at its present state.
 */
#include "presentation/DisablebyAnimation.h"

#include "platform/core/GameObject.h"

namespace game {

void DisablebyAnimation::DisableAttachedGameobject() {
    game_object().set_active(false);
}

void DisablebyAnimation::EnableAttachedGameobject() {
    game_object().set_active(true);
}

}  // namespace game
