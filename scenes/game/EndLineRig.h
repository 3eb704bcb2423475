#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// Below the lowest place a target may start: the near-end zone with its
// blinking warning, and the end line that loses the level when a target
// reaches it.
struct EndLineRig : Rig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
};

}  // namespace game
