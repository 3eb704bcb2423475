/*
 * Builds the menu scene headless twice, once over a save that selects the second shop item and
 * once over an empty folder, and compares the image on the menu's character with that of the
 * expected idle sprite.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "progress/SaveFile.h"
#include "scenes/GameContent.h"
#include "scenes/MenuScene.h"
#include "scenes/RecordingServices.h"
#include "scenes/SceneList.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

// The menu shows the character the player selected in the shop, standing
// and throwing; a new player sees the lad.
TEST(MenuCharacter, IsTheOneThePlayerSelected) {
    for (const bool selected_the_lass : {true, false}) {
        test_support::TempFolder folder;
        if (selected_the_lass) {
            // Both unlock flags are set so that index 1 lies within the list and is owned; on the
            // second pass nothing is written, as for a new player.
            SaveData save;
            save.IsUnlocked_Shopitem = std::vector<bool>{true, true};
            save.LastSelecteditemIndex = 1;
            std::string error;
            ASSERT_TRUE(write_save_file(folder / "Player.dat", save, false, error)) << error;
        }
        engine::World world;
        world.log().set_echo(false);
        Assets assets;
        assets.load(std::filesystem::path(BL_SOURCE_DIR) / "assets", world.log());
        GameContent content;
        std::vector<std::string> errors;
        ASSERT_TRUE(load_economy(std::filesystem::path(BL_SOURCE_DIR) / "assets", content, errors));
        RecordingServices services{world.log()};
        world.services().data_folder = folder.path();
        services.install(world);
        world.register_scene(menu_scene, [&](engine::World& w) { build_menu_scene(w, assets, content.shop); });
        world.load_scene_now(menu_scene);
        world.tick(1.0 / 60.0);
        const char* expected = selected_the_lass ? "lass_idle" : "lad_idle";
        const auto* shown = world.find_by_name("Menu Lad")->get<engine::SpriteRenderer>();
        EXPECT_EQ(shown->sprite.image, assets.sprite(expected).image) << expected;
        // Locals are destroyed in reverse order, so the world, declared first, outlives the
        // services, content and assets; shutting down here ends the scene while they still exist.
        world.shutdown();
    }
}

}  // namespace
}  // namespace game
