#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The game scene's menu controller: the fade in as the scene opens, the
// options menu, and on the pause panel a way to the options and one back
// to the menu scene (behind the fade, the music cross-fading). While paused
// the field is dimmed.
struct OptionsRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
