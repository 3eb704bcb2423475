#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The mystery bottle: the bottle the puzzle releases drops into one of the
// level's open lanes and stands on the floor, where the character can walk
// into it; and the level-complete panel's button that opens it, in the
// place of "Next". The button takes one press per panel.
struct MysteryRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
