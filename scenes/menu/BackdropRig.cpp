/*
 * Sets up the menu's backdrop through the shared scene helpers, leaving nothing in parts.
 */
#include "scenes/menu/BackdropRig.h"

#include "scenes/SceneCommon.h"

namespace game {

void BackdropRig::build(engine::World& world, const Assets& assets, MenuParts&) const {
    make_pixel_camera(world, night);
    make_field_background(world, assets);
    make_title_mark(world, assets, 0.9f);
}

}  // namespace game
