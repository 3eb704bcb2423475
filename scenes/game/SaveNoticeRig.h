#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// A banner across the top of the screen that tells the player, once when the
// game opens, that this run cannot keep progress (a read-only data folder, a
// save that could not be read or kept aside, another copy of the game using
// the data folder), and once more at the first save of the scene that does
// not reach lasting storage. Hidden when progress is safe.
struct SaveNoticeRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
