#pragma once
#include "platform/core/World.h"
#include "scenes/GameContent.h"
#include "scenes/game/GameParts.h"

namespace game {

// Scene 2: the play field, every level, and the controllers that play them.
// Returns what it built.
GameParts build_game_scene(engine::World& world, const GameContent& content);

}  // namespace game
