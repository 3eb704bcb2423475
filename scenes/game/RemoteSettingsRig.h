#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"
#include "services/DeploymentSettings.h"

namespace game {

// The update prompt and the remote settings behind it: the
// RemoteSettingsManager (this build's version, the newest one announced,
// the prompt) with the deployment's mapping of remote keys onto its
// fields, and the prompt itself (hidden), whose Update button opens the
// deployment's store address and whose Later button closes it.
struct RemoteSettingsRig {
    const DeploymentSettings& deployment;

    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
