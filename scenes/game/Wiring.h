#pragma once
#include "scenes/game/GameParts.h"

namespace game {

// Connects the hooks several parts answer, each with its handlers in the
// order they fire. Runs once every rig is built and wired.
void wire_shared_hooks(GameParts& parts);

}  // namespace game
