#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"

namespace game {

// Scene 2: the play field with its lanes.
void build_game_scene(engine::World& world, const Assets& assets);

}  // namespace game
