/*
 * Sets the trigger only while bottleAnimcontroller resolves; otherwise the event has no effect.
 */
#include "presentation/BottleJumo.h"

#include "platform/anim/Animator.h"

namespace game {

void BottleJumo::BottlejumpAnimtrigger() {
    if (engine::Animator* animator = bottleAnimcontroller.get()) animator->set_trigger("ThrowParent");
}

}  // namespace game
