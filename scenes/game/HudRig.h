#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The game scene's screen-space layers: the transition cover, the hearts,
// the pause button, and the level-complete, game-over and pause panels
// (hidden). Their buttons call the controller.
struct HudRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
