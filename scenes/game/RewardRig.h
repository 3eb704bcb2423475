#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The panel that shows a mystery reward, over everything else: the
// currency manager's reward displays (one is shown at a time, by the
// draw), the balances after the grant, and "OK", which puts it away.
struct RewardRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
