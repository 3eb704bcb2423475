#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/menu/MenuParts.h"

namespace game {

// The menu canvas: the game's name and its buttons: Play (to the game
// scene, behind the fade), Options, and Quit.
struct MainMenuRig {
    void build(engine::World& world, const Assets& assets, MenuParts& parts) const;
    void wire(MenuParts& parts) const;
};

}  // namespace game
