#include "scenes/SceneList.h"

#include "scenes/BootScene.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"

namespace game {

void register_scenes(engine::World& world, const Assets& assets) {
    world.register_scene(boot_scene, [&assets](engine::World& w) { build_boot_scene(w, assets); });
    world.register_scene(menu_scene, [&assets](engine::World& w) { build_menu_scene(w, assets); });
    world.register_scene(game_scene, [&assets](engine::World& w) { build_game_scene(w, assets); });
}

}  // namespace game
