/*
 * Runs the menu scene in frames of 1/60 s and checks that its moving parts stop after a span
 * without input and start again on a touch or key. The fixture loads the scene; the tests then
 * advance it with run_seconds and take the length of the span from the scene's own MenuRest, so
 * they follow a change of that value.
 */
#include "scenes/menu/MenuRest.h"

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/ui/UiImage.h"
#include "presentation/Scrolling.h"
#include "scenes/MenuScene.h"
#include "scenes/RecordingServices.h"
#include "scenes/SceneList.h"

namespace game {
namespace {

// The real menu scene, headless: its show plays while someone is there and
// rests when no one is.
class MenuRestTest : public ::testing::Test {
protected:
    MenuRestTest() {
        world.log().set_echo(false);
        assets.load(std::filesystem::path(BL_SOURCE_DIR) / "assets", world.log());
        services.install(world);
        world.register_scene(menu_scene, [this](engine::World& w) { build_menu_scene(w, assets); });
        world.set_screen_size(540, 960);
        world.input().set_screen_height(960);
        world.load_scene_now(menu_scene);
        run_seconds(0.1);
    }
    // Adding 0.5 rounds to the nearest frame: 0.05 s gives 3 ticks, and 1.0 / 60 gives one even if
    // the product falls just under 1.
    void run_seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.tick(1.0 / 60.0);
    }
    bool show_playing() {
        return world.find_first<Scrolling>()->enabled() &&
               world.find_by_name("Menu Bottle", true)->get<engine::Animator>()->enabled();
    }

    engine::World world;
    Assets assets;
    RecordingServices services{world.log()};
};

TEST_F(MenuRestTest, TheShowRestsAfterAQuietSpellAndPlaysAgainOnATouchOrKey) {
    MenuRest& rest = *world.find_first<MenuRest>();
    EXPECT_TRUE(show_playing());
    // The constructor has already run 0.1 s, so this stops 0.4 s short of the limit and the next
    // second ends 0.6 s past it.
    run_seconds(rest.rest_after_seconds - 0.5);
    EXPECT_TRUE(show_playing()) << "still within the quiet spell";
    run_seconds(1);
    EXPECT_FALSE(show_playing()) << "no one there: the show rests";

    world.input().press(0, {10, 10});
    run_seconds(0.05);
    world.input().release(0, {10, 10});
    run_seconds(0.05);
    EXPECT_TRUE(show_playing()) << "a touch starts it again";

    run_seconds(rest.rest_after_seconds + 0.5);
    ASSERT_FALSE(show_playing());
    world.input().press_key();
    run_seconds(0.05);
    EXPECT_TRUE(show_playing()) << "a key starts it again";
}

// The sky stands still at rest and moves on from there when someone comes
// back, however long the menu rested: the clouds never jump.
TEST_F(MenuRestTest, TheSkyMovesOnFromWhereItRestedWithoutAJump) {
    MenuRest& rest = *world.find_first<MenuRest>();
    Scrolling& sky = *world.find_first<Scrolling>();
    const engine::UiImage& picture = *sky.game_object().get<engine::UiImage>();
    run_seconds(rest.rest_after_seconds + 0.5);
    ASSERT_FALSE(show_playing());
    const float rested = picture.uv_offset.x;
    run_seconds(30);
    EXPECT_EQ(picture.uv_offset.x, rested) << "still at rest";

    world.input().press(0, {10, 10});
    run_seconds(1.0 / 60);
    world.input().release(0, {10, 10});
    run_seconds(1.0 / 60);
    ASSERT_TRUE(show_playing());
    // The press and the release each ran one frame, so the sky may have moved two steps at most;
    // counting the 30 s at rest would add 1800 more. The 1e-6 allows for float rounding.
    const float one_frame = sky.scrollspeed / 60.0f;
    EXPECT_GT(picture.uv_offset.x, rested);
    EXPECT_LE(picture.uv_offset.x - rested, 2 * one_frame + 1e-6f) << "no more than the frames since the touch";
}

}  // namespace
}  // namespace game
