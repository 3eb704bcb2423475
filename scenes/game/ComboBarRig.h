#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The three combo bottles with their counters ("RedComboText",
// "GreenComboText", "BlueComboText") in the right column, under the
// transition cover so the end panels dim them with the field.
struct ComboBarRig : Rig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
};

}  // namespace game
