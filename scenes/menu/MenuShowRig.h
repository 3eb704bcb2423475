#pragma once
#include <string>

#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/menu/MenuParts.h"

namespace game {

// What moves in the menu while it waits: the night sky drifting behind the
// title, the player's character tossing a bottle beside the buttons, and a
// blinking arrow at Play.
struct MenuShowRig {
    std::string idle_sprite = "lad_idle";  // the selected character, standing
    std::string throw_sprite = "lad_throw";

    void build(engine::World& world, const Assets& assets, MenuParts& parts) const;
    void wire(MenuParts&) const {}
};

}  // namespace game
