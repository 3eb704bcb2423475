#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/menu/MenuParts.h"

namespace game {

// Behind the menu: the camera, the field's background and the title mark.
struct BackdropRig {
    void build(engine::World& world, const Assets& assets, MenuParts& parts) const;
    void wire(MenuParts&) const {}
};

}  // namespace game
