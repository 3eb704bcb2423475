#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"

namespace game {

// Scene 1: the title and the play button.
void build_menu_scene(engine::World& world, const Assets& assets);

}  // namespace game
