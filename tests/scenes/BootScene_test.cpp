/*
 * Ticks the boot scene at 60 frames a second and watches which scene is active. The fixture loads
 * the art and registers both scenes before it loads the first one, so each test starts with a
 * fresh card. A test may lengthen the card's hold before ticking, then checks when the menu takes
 * over.
 */
#include "scenes/BootScene.h"

#include <gtest/gtest.h>

#include <functional>

#include "scenes/SceneList.h"

namespace game {
namespace {

// Scene 0 on its own, with a stand-in menu scene.
class BootSceneTest : public ::testing::Test {
protected:
    BootSceneTest() {
        world.log().set_echo(false);
        assets.load(std::filesystem::path(BL_SOURCE_DIR) / "assets", world.log());
        world.register_scene(boot_scene, [this](engine::World& w) { build_boot_scene(w, assets); });
        world.register_scene(menu_scene, [](engine::World&) {});
        world.set_screen_size(540, 960);
        world.input().set_screen_height(960);
        world.load_scene_now(boot_scene);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.tick(1.0 / 60.0);
    }

    engine::World world;
    Assets assets;
};

TEST_F(BootSceneTest, TheCardShowsForOneFrameThenTheMenuOpens) {
    ASSERT_NE(world.find_first<TitleCard>(), nullptr);
    run(1);
    EXPECT_EQ(world.active_scene(), menu_scene);
}

TEST_F(BootSceneTest, AHeldCardLeavesAtOnceOnATapOrAKey) {
    const std::pair<const char*, std::function<void(engine::Input&)>> skips[] = {
        {"tap",
         [](engine::Input& input) {
             input.press(0, {270, 480});
         }},
        {"key", [](engine::Input& input) { input.press_key(); }},
        {"back key", [](engine::Input& input) { input.press_back(); }},
    };
    for (const auto& [what, skip] : skips) {
        world.load_scene_now(boot_scene);
        // Set before the first tick, because a card left at its default is gone after one frame.
        // The 120 frames last 2 seconds, far short of 60.
        world.find_first<TitleCard>()->hold_seconds = 60;
        run(120);
        ASSERT_EQ(world.active_scene(), boot_scene) << what << ": the card holds by itself";
        skip(world.input());
        run(1);
        EXPECT_EQ(world.active_scene(), menu_scene) << what;
        // Lifts the tap's finger so the next round starts with none down.
        world.input().release(0, {270, 480});
        run(2);
    }
}

TEST_F(BootSceneTest, AHeldCardLeavesWhenItsTimeIsUp) {
    world.find_first<TitleCard>()->hold_seconds = 0.5;
    // 29 frames are about 0.483 s, just under the hold; three more make 32, about 0.533 s, just
    // past it.
    run(29);
    EXPECT_EQ(world.active_scene(), boot_scene);
    run(3);
    EXPECT_EQ(world.active_scene(), menu_scene);
}

}  // namespace
}  // namespace game
