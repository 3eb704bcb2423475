#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"
#include "services/DeploymentSettings.h"

namespace game {

// The rating prompt, above everything: the level loader shows it at scene
// start once the player has completed 14 levels. Rate opens the
// deployment's rating address for this platform; either answer closes it
// for good, unless the address could not be opened.
struct RatingRig {
    const DeploymentSettings& deployment;

    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
