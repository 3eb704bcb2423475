#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The field's pointer and backdrop behaviours: lanes light up under the
// pointer while play accepts taps, and a board of faint stars drifts slowly
// behind the lanes while a level is played.
struct PointerRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
