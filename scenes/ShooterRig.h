#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/GameTemplates.h"

namespace game {

class PlayerController;

// The player's character at the foot of the lanes: the shooter with its
// characters (one per shop item, each with a throw animation), the bottle in
// the hand, and the current and next bottle displays beside the field.
PlayerController& make_shooter(engine::World& world, const Assets& assets, const GameTemplates& templates);

}  // namespace game
