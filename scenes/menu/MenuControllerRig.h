#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/menu/MenuParts.h"

namespace game {

// The menu's controller: the fade in as the menu opens, the fade out and
// music cross-fade to the game, the options menu.
struct MenuControllerRig {
    void build(engine::World& world, const Assets& assets, MenuParts& parts) const;
    void wire(MenuParts&) const {}
};

}  // namespace game
