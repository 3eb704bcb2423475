#pragma once
#include "levels/SceneIndices.h"
#include "platform/core/World.h"
#include "scenes/GameContent.h"

namespace game {

// `content` must outlive the world's scenes.
void register_scenes(engine::World& world, const GameContent& content);

}  // namespace game
