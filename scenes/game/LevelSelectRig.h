#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// Level buttons on one page: three across, four down.
inline constexpr int level_buttons_per_page = 12;

// The level-selection screen on its own canvas, shown: pages of
// `level_buttons_per_page` buttons, the arrows and the page counter, the
// coin balance and the stars earned. A level button chooses its level on
// the loader, loads it, and hides the screen.
class LevelSelectRig {
public:
    explicit LevelSelectRig(int level_count) : level_count_(level_count) {}
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;

private:
    int level_count_;
};

}  // namespace game
