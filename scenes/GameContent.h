#pragma once
#include <vector>

#include "levels/LevelSpec.h"
#include "scenes/Assets.h"
#include "services/DeploymentSettings.h"

namespace game {

// What the scenes are built from: the assets and the checked levels, loaded
// once when the game starts, and where the game scene begins.
struct GameContent {
    const Assets* assets = nullptr;
    std::vector<LevelSpec> levels;
    // The level music lists by intensity, by tune name.
    MusicTracks music;
    // Index of the level the game scene opens on; below 0 it opens on the
    // level-selection screen.
    int first_level = -1;
    // Store addresses, the remote keys' mapping, the tracking account.
    DeploymentSettings deployment;
};

}  // namespace game
