/*
 * Picks the sprites of the selected shop character, then has build_and_wire build four rigs in
 * tuple order and wire them through one shared MenuParts.
 */
#include "scenes/MenuScene.h"

#include <tuple>

#include "progress/SelectedCharacter.h"
#include "scenes/RigList.h"
#include "scenes/menu/BackdropRig.h"
#include "scenes/menu/MainMenuRig.h"
#include "scenes/menu/MenuControllerRig.h"
#include "scenes/menu/MenuShowRig.h"

namespace game {

void build_menu_scene(engine::World& world, const Assets& assets, const std::vector<ShopItem>& shop) {
    MenuShowRig show;
    // With an empty shop the show keeps the sprites MenuShowRig starts with, and the lookup below
    // never indexes an empty list.
    if (!shop.empty()) {
        const ShopItem& selected = shop[selected_character(world.services().data_folder, shop.size())];
        show.idle_sprite = selected.idle_sprite;
        show.throw_sprite = selected.throw_sprite;
    }
    const std::tuple rigs{BackdropRig{}, MainMenuRig{}, show, MenuControllerRig{}};
    MenuParts parts;
    build_and_wire(world, assets, parts, rigs);
}

}  // namespace game
