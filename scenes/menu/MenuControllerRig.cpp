/*
 * Makes the menu's controls from parts.menu_root, so the canvas must exist first.
 */
#include "scenes/menu/MenuControllerRig.h"

namespace game {

void MenuControllerRig::build(engine::World& world, const Assets& assets, MenuParts& parts) const {
    parts.controls = make_menu_controls(world, assets, parts.menu_root, {}, {});
}

}  // namespace game
