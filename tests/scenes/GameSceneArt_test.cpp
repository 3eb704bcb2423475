#include "GameSceneFixture.h"
#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "presentation/LevelBackdrop.h"
#include "scenes/game/Controllers.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const fs::path shipped = fs::path(BL_SOURCE_DIR) / "assets/levels";
const fs::path test_levels = fs::path(BL_SOURCE_DIR) / "tests/scenes/levels";

class SceneArt : public GameSceneFixture {
protected:
    const engine::Image* backdrop_shown() {
        return world.find_by_name("Background")->get<engine::TiledSpriteRenderer>()->sprite.image;
    }
    const engine::Image* picture(std::string_view name) { return assets.sprite(name).image; }
    engine::GameObject& lad() { return *world.find_by_name("Lad", true); }
    std::string lad_state() { return lad().get<engine::Animator>()->current_state(); }
    const engine::Image* lad_frame() { return lad().get<engine::SpriteRenderer>()->sprite.image; }
    // Level 3 of the test levels: three reds in one lane, drifting down.
    void win_the_red_trio() {
        for (int i = 0; i < 3; ++i) {
            tap_lane(4);
            run_seconds(0.3);
        }
    }
};

// The options opened from the pause panel cover it wholly: what is drawn
// over the options panel's place is the same with the pause panel there or
// not, so its buttons never ghost through.
TEST_F(SceneArt, TheOptionsHideThePausePanelUnderThem) {
    open(test_levels, 0);
    tap_ui(*world.find_by_name("Pause Button", true));
    engine::GameObject& paused = *world.find_by_name("PausePanel", true);
    ASSERT_TRUE(paused.active_self());
    tap_ui(*paused.find_child("Options Button"));
    engine::GameObject& options = *world.find_by_name("Options Menu", true);
    ASSERT_TRUE(options.active_in_hierarchy());
    const engine::IntRect art = engine::ui_rect_of(options);
    const engine::Vec2 top_left = camera().art_to_screen({static_cast<float>(art.x), static_cast<float>(art.y)});
    const engine::Vec2 bottom_right =
        camera().art_to_screen({static_cast<float>(art.x + art.width), static_cast<float>(art.y + art.height)});
    // Screen points count up from the bottom; the screen's rows go down.
    const int first_row = screen_height - static_cast<int>(top_left.y) + 1;
    const int end_row = screen_height - static_cast<int>(bottom_right.y) - 1;
    const auto covered = [&] {
        std::vector<engine::Pixel> pixels;
        for (int y = first_row; y < end_row; ++y)
            for (int x = static_cast<int>(top_left.x) + 1; x < static_cast<int>(bottom_right.x) - 1; ++x)
                pixels.push_back(screen[static_cast<std::size_t>(y * screen_width + x)]);
        return pixels;
    };
    run(1);
    const std::vector<engine::Pixel> over_the_pause_panel = covered();
    ASSERT_FALSE(over_the_pause_panel.empty());
    paused.set_active(false);
    run(1);
    EXPECT_TRUE(covered() == over_the_pause_panel) << "the pause panel shows through the options";
}

// The field shows the backdrop of the level's group: the last level of the
// last group, and the first of the second.
TEST_F(SceneArt, TheBackdropIsTheOneOfTheLevelsGroup) {
    open(shipped, 59);
    run(2);
    EXPECT_EQ(backdrop_shown(), picture("backdrop_sky"));
    world.find_first<TileManager>()->OnClick_LeveltoLoad(19);
    world.find_first<TileManager>()->LoadLevel_ByIndex();
    run(1);
    EXPECT_EQ(backdrop_shown(), picture("backdrop_cellar"));
    EXPECT_EQ(world.log().count("Missing sprite"), 0u);
}

// A won level makes the character cheer and a lost one hang its head, each
// until the next level loads; a throw still shows the throw.
TEST_F(SceneArt, TheCharacterCheersOnAWinAndMopesOnALoss) {
    open(test_levels, 2);
    EXPECT_EQ(lad_state(), "Idle");
    win_the_red_trio();
    run_seconds(1.0);
    ASSERT_TRUE(gm().level_complete());
    run(1);
    EXPECT_EQ(lad_state(), "Happy");
    EXPECT_EQ(lad_frame(), picture("lad_happy"));

    world.find_by_name("LevelCompletePanel", true)->find_child("Retry Button")->get<engine::Button>()->click();
    run_seconds(1.0);
    EXPECT_EQ(lad_state(), "Idle") << "a new attempt starts standing";
    run_seconds(2.5);  // the reds drift onto the end line
    ASSERT_TRUE(gm().GameOver);
    run(1);
    EXPECT_EQ(lad_state(), "Sad");
    EXPECT_EQ(lad_frame(), picture("lad_sad"));
}

// A combo that counts bounces its counter a few pixels up and back; it
// comes to rest where it stood. (One lane of six reds, two red combos.)
TEST_F(SceneArt, TheComboCounterBouncesAndComesBackToRest) {
    open(fs::path(BL_SOURCE_DIR) / "tests/scenes/red_levels", 0);
    run_seconds(0.5);  // the counters bounce as the level shows them, too
    auto* counter = world.find_by_name("RedComboText", true)->get<engine::UiRect>();
    const float rest = counter->offset.y;
    for (int i = 0; i < 3; ++i) {
        tap_lane(4);
        run_seconds(0.4);
    }
    float highest = rest;
    std::string text_at_top;
    for (int frame = 0; frame < 90; ++frame) {
        run(1);
        if (counter->offset.y < highest) {
            highest = counter->offset.y;
            text_at_top = counter->game_object().get<engine::UiText>()->text;
        }
    }
    EXPECT_EQ(highest, rest - controllers::combo_bounce_height);
    EXPECT_EQ(text_at_top, "1/2");
    EXPECT_EQ(counter->offset.y, rest);
}

}  // namespace
}  // namespace game::test
