#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/menu/MenuParts.h"

namespace game {

// The menu canvas: the game's name and the Play button, which opens the
// game scene.
struct MainMenuRig {
    void build(engine::World& world, const Assets& assets, MenuParts& parts) const;
    void wire(MenuParts& parts) const;
};

}  // namespace game
