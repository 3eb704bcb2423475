#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The bottle switches below the bottle displays, under the lanes so a tap
// on one is never a lane tap: the next-bottle switch (turning arrows) and
// three per-colour switches, each showing its bottle in a frame. The level
// loader shows the layout the scene uses for levels that ask for switches;
// a switch does nothing while the input gate is shut.
struct SwitchRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
