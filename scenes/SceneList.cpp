/*
 * Registers the builders of the boot, menu and game scenes. Each lambda holds `content` by
 * reference and reads it when the world runs the builder, not at registration.
 */
#include "scenes/SceneList.h"

#include "scenes/BootScene.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"

namespace game {

void register_scenes(engine::World& world, const GameContent& content) {
    world.register_scene(boot_scene, [&content](engine::World& w) { build_boot_scene(w, *content.assets); });
    world.register_scene(menu_scene,
                         [&content](engine::World& w) { build_menu_scene(w, *content.assets, content.shop); });
    world.register_scene(game_scene, [&content](engine::World& w) { build_game_scene(w, content); });
}

}  // namespace game
