#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"
#include "services/DeploymentSettings.h"

namespace game {

// Install tracking: the ClickzinController with the deployment's tracking
// account. Its object is active only once the player allows tracking, so
// the start runs then (at scene start when the player allowed it before).
struct TrackingRig : Rig {
    const DeploymentSettings& deployment;

    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
};

}  // namespace game
