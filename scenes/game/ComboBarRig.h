#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The three combo bottles with their counters ("RedComboText",
// "GreenComboText", "BlueComboText") in the right column, under the
// transition cover. The scene hides the bar while a panel is up: the
// panels are wider than the room the bar leaves them.
struct ComboBarRig : Rig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
};

}  // namespace game
