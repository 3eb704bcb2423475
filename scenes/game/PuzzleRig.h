#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The combo puzzle beside the field: its column of slots with the match and
// mismatch flashes, the pipe that pours a made combo (its clip's end calls
// the completion check), the mismatch effect and the bomb's picture. The
// mystery bottle it releases is the mystery rig's.
struct PuzzleRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
