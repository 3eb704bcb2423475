#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The player's consent, asked once over everything else: may the game
// keep play statistics and start install tracking? Shown at scene start
// while the player has not answered and the run can ask; both buttons
// store the answer and close it (the wiring starts the tracking on Allow).
struct ConsentRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
