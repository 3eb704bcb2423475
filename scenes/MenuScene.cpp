#include "scenes/MenuScene.h"

#include "scenes/SceneCommon.h"

namespace game {

void build_menu_scene(engine::World& world, const Assets& assets) {
    make_pixel_camera(world, engine::Color::from_rgba8(0x12, 0x14, 0x2a));
    make_field_background(world, assets);
}

}  // namespace game
