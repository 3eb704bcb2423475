#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// Progress that lasts: the currency manager and the save manager. The save
// manager loads the file when it is created and refreshes the level
// selection from it, so every start-up step sees the loaded record. Both
// find each other (and the currency manager the loader) in the scene when
// created; the texts and the screen they show are handed to them here.
struct ProgressRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
