/*
 * Builds the menu scene by passing four rigs to build_and_wire, which fills one shared MenuParts
 * in tuple order before wiring starts.
 */
#include "scenes/MenuScene.h"

#include <tuple>

#include "scenes/RigList.h"
#include "scenes/menu/BackdropRig.h"
#include "scenes/menu/MainMenuRig.h"
#include "scenes/menu/MenuControllerRig.h"
#include "scenes/menu/MenuShowRig.h"

namespace game {

void build_menu_scene(engine::World& world, const Assets& assets) {
    const std::tuple rigs{BackdropRig{}, MainMenuRig{}, MenuShowRig{}, MenuControllerRig{}};
    MenuParts parts;
    build_and_wire(world, assets, parts, rigs);
}

}  // namespace game
