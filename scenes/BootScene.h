#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"

namespace game {

// Scene 0: a short title card that moves on to the menu by itself.
void build_boot_scene(engine::World& world, const Assets& assets);

}  // namespace game
