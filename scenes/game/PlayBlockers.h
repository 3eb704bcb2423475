#pragma once
#include "scenes/game/GameParts.h"

namespace game {

// Registers with the play gate everything in the game scene that stops play.
// Runs once every rig is built and wired.
void wire_play_blockers(GameParts& parts);

}  // namespace game
