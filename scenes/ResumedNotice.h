#pragma once
#include "platform/core/World.h"

namespace game {

// After a level was picked up where the player left it: the pause panel
// (up since the pick-up paused the level) says so in its title, until the
// player taps Resume.
inline constexpr const char* resumed_notice = "Resumed where you left off";
void show_resumed_notice(engine::World& world);

}  // namespace game
