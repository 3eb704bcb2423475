/*
 * Destroys whatever object enters its trigger, without checking what it is.
 */
#include "play/Border.h"

#include "platform/core/World.h"

namespace game {

void Border::on_trigger_enter(engine::GameObject& other) {
    world().destroy(other);
}

}  // namespace game
