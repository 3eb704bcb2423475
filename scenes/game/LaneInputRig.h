#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// Taps on the lanes: slide the player to the lane tapped and throw on arrival.
struct LaneInputRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
