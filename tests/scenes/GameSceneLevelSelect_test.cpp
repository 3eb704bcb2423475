/*
 * Drives the level selection screen through real taps and frames, against a save prepared for a
 * chosen number of completed levels. Each test first calls open_after, which writes that save and
 * then opens the scene, so the page shown and the locks follow from the progress on disk. The
 * helpers look up panel, buttons and texts in the live world on each call, and the tests let
 * frames run after a change before reading the result. Covered are the opening page, the refusal
 * of a locked level, the layout of the star count beside the coin balance, and the way back to the
 * menu.
 */
#include <gtest/gtest.h>

#include "levels/LevelSelectionPanel.h"
#include "levels/TileManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "presentation/UiShake.h"
#include "scenes/game/LockedLevelNotice.h"
#include "tests/scenes/GameSceneFixture.h"
#include "tests/support/TempFolder.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The level selection of the shipped game (five pages of twelve) for a
// player who has completed `completed` levels.
class LevelSelect : public GameSceneFixture {
protected:
    void open_after(int completed) {
        // The save has to be in place before the scene opens; the same expression points the
        // fixture's data_folder at the scratch folder.
        write_save(data_folder = scratch.path(), completed);
        open(fs::path(BL_SOURCE_DIR) / "assets/levels", -1);
    }
    LevelSelectionPanel& panel() { return *world.find_first<LevelSelectionPanel>(true); }
    // Positions count from zero across all pages, so position 5 is level 6.
    engine::GameObject& button(int position) { return *panel().level_buttons()[position].get(); }
    std::string notice() { return world.find_by_name("Locked Notice", true)->get<engine::UiText>()->text; }
    std::string page_counter() { return world.find_by_name("Page Counter", true)->get<engine::UiText>()->text; }
};

struct PageCase {
    int completed;
    const char* page;
};

class LevelSelectPage : public LevelSelect, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LevelSelectPage, ItOpensOnThePageOfTheNewestOpenLevel) {
    open_after(GetParam().completed);
    EXPECT_EQ(page_counter(), GetParam().page);
    // With n levels completed the newest open one is at position n, except that 60 completed
    // leaves no further level and the clamp gives the last position, 59.
    const int newest = std::min(GetParam().completed, 59);
    EXPECT_TRUE(button(newest).active_in_hierarchy()) << "the newest open level is on the page shown";
}

// 11 and 12 straddle a page edge: position 11 is the twelfth button of page 1, position 12 the
// first of page 2.
INSTANTIATE_TEST_SUITE_P(Completed, LevelSelectPage,
                         ::testing::Values(PageCase{0, "1/5"}, PageCase{11, "1/5"}, PageCase{12, "2/5"},
                                           PageCase{30, "3/5"}, PageCase{60, "5/5"}));

TEST_F(LevelSelect, ATapOnALockedLevelShakesItAndSaysWhichLevelOpensIt) {
    open_after(3);
    engine::GameObject& locked = button(5);  // level 6; level 4 is the next to play
    ASSERT_NE(LevelSelectionPanel::lock_of(locked), nullptr);
    // Read before the tap, since the shake moves this same offset.
    const float rest = locked.get<engine::UiRect>()->offset.x;
    tap_ui(locked);
    run(2);
    EXPECT_EQ(notice(), "Win level 5 first");
    EXPECT_TRUE(locked.get<UiShake>()->shaking());
    EXPECT_NE(locked.get<engine::UiRect>()->offset.x, rest);
    EXPECT_EQ(world.find_first<TileManager>()->currentLevel_toLoad, 0) << "a locked level is not chosen";

    run_seconds(UiShake::seconds);
    EXPECT_FALSE(locked.get<UiShake>()->shaking());
    EXPECT_EQ(locked.get<engine::UiRect>()->offset.x, rest) << "back where it stood";
    // The shake's wait has already used part of the notice's time, so this full period on top
    // surely outlasts it.
    run_seconds(LockedLevelNotice::shown_seconds);
    EXPECT_EQ(notice(), "");

    tap_ui(button(3));  // open: no notice, the level starts
    run(2);
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(world.find_first<TileManager>()->currentLevel_toLoad, 3);
}

// The star count's icon stands just before the count, however many digits
// it has, and steps aside for a balance so long it would reach it.
TEST_F(LevelSelect, TheStarIconStandsBeforeTheStarCount) {
    open_after(12);  // 36 stars
    engine::GameObject& icon = *world.find_by_name("Star Icon", true);
    const auto& stars = *world.find_by_name("StarText", true)->get<engine::UiText>();
    auto& coins = *world.find_by_name("TotalCoinText", true)->get<engine::UiText>();
    const engine::Canvas& canvas = *world.find_first<engine::Canvas>();
    // Measures the drawn text rather than its layout rect, because the icon's place depends on
    // where the digits begin.
    auto ink = [&](const engine::UiText& t) {
        return t.drawn_rect({engine::ui_rect_of(t.game_object()), {1, 1}, 1, &canvas.font()});
    };
    for (const char* count : {"0/180", "180/180"}) {
        world.find_by_name("StarText", true)->get<engine::UiText>()->text = count;
        run(1);
        const engine::IntRect at = engine::ui_rect_of(icon);
        // One empty pixel column separates them: an icon at x 10, 8 wide, ends before 18, so the
        // text starts at 19.
        EXPECT_EQ(at.x + at.width + 1, ink(stars).x) << count;
        EXPECT_TRUE(icon.get<engine::UiImage>()->enabled()) << count;
    }
    auto& count = *world.find_by_name("StarText", true)->get<engine::UiText>();
    engine::GameObject& title = *world.find_by_name("LevelSelectScreen", true)->find_child("Title");
    count.text = "36/180";
    // The largest 32-bit signed value, ten digits wide.
    coins.text = "2147483647";
    run(1);
    EXPECT_FALSE(icon.get<engine::UiImage>()->enabled()) << "it would cover the balance";
    EXPECT_EQ(engine::ui_rect_of(count.game_object()).y, engine::ui_rect_of(coins.game_object()).y);
    // A count that would reach the balance itself goes down to the title's
    // row, its icon before it, and the title makes way.
    count.text = "180/180";
    run(1);
    EXPECT_GT(engine::ui_rect_of(count.game_object()).y, engine::ui_rect_of(coins.game_object()).y);
    EXPECT_TRUE(icon.get<engine::UiImage>()->enabled());
    EXPECT_EQ(engine::ui_rect_of(icon).x + engine::ui_rect_of(icon).width + 1, ink(count).x);
    EXPECT_FALSE(title.active_self());
    // Only the balance gets shorter here, the count stays "180/180", so the return to the shared
    // row shows that the layout is worked out afresh and not latched.
    coins.text = "25";
    run(1);
    EXPECT_TRUE(icon.get<engine::UiImage>()->enabled());
    EXPECT_EQ(engine::ui_rect_of(count.game_object()).y, engine::ui_rect_of(coins.game_object()).y);
    EXPECT_TRUE(title.active_self());
}

TEST_F(LevelSelect, BackAndEscapeGoToTheMenu) {
    open_after(0);
    engine::Button* back = world.find_by_name("Back to Menu", true)->get<engine::Button>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->shortcut, engine::ButtonShortcut::Close) << "Escape and a pad's B press it";
    tap_ui(back->game_object());
    run_seconds(1);
    EXPECT_EQ(world.active_scene(), 1);
}

}  // namespace
}  // namespace game::test
