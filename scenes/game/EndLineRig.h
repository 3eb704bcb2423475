#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// Below the lowest place a target may start: the near-end zone with its
// blinking warning, and the end line that loses the level when a target
// reaches it. The warning grows as the lowest target nears the line; the
// end line is dashed red, the near-end zone's line (LevelsRig) plain.
struct EndLineRig : Rig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
