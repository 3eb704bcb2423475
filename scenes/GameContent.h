#pragma once
#include <vector>

#include "levels/LevelSpec.h"
#include "scenes/Assets.h"

namespace game {

// What the scenes are built from: the assets and the checked levels, loaded
// once when the game starts, and where the game scene begins.
struct GameContent {
    const Assets* assets = nullptr;
    std::vector<LevelSpec> levels;
    int first_level = 0;  // index of the level the game scene opens on
};

}  // namespace game
