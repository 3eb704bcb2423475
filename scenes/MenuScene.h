#pragma once
#include <vector>

#include "platform/core/World.h"
#include "progress/ShopCatalog.h"
#include "scenes/Assets.h"

namespace game {

// Scene 1: the title and the play button, and beside them the character
// the player selected in the shop (`shop`: its characters; the lad without).
void build_menu_scene(engine::World& world, const Assets& assets, const std::vector<ShopItem>& shop = {});

}  // namespace game
