#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The panel that closes the game: going on from the last level's
// level-complete panel shows "You have finished every level" over a dimmed
// field instead of leaving silently; its button then goes back to the
// first scene, as the end of the level list does.
// What the panel says.
// In English.
inline constexpr const char* finished_message = "You have finished every level";

struct FinaleRig {
    // Over the play field and the HUD, under the save notice.
    static constexpr int layer_order = 35;
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
