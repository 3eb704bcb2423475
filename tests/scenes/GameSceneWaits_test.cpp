#include <functional>

#include "GameSceneFixture.h"
#include "platform/ui/UiText.h"
#include "play/Match.h"

namespace game::test {
namespace {

// The game's waits, in frames of 1/60 s: the puzzle judges three cells for
// 0.15 s of game time, and the game-over panel follows a loss after 0.4 s.
constexpr int frames_before(double seconds) {
    return static_cast<int>(seconds * 60) - 1;
}
constexpr int frames_after(double seconds) {
    return static_cast<int>(seconds * 60) + 1;
}

// One lane of six reds, thrown at from under the character; two red combos.
struct Waits : GameSceneFixture {
    void SetUp() override { open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/red_levels", 0); }

    // Runs frame by frame until `done`, at most `limit` frames; false if it never came.
    bool run_until(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            run(1);
        }
        return done();
    }
    std::size_t logged(const char* line) { return world.log().count(line); }

    // Throws at the lowest red and returns with the frame that struck it just
    // run, tapping again when the cooldown or the puzzle swallowed a tap.
    void hit_next_target() {
        const std::size_t hits = logged("collided");
        for (int tap = 0; tap < 20; ++tap) {
            tap_centre_lane();
            if (run_until([&] { return logged("collided") > hits; }, 45)) return;
        }
        FAIL() << "no throw struck the lane's lowest target";
    }
    // Hits until the puzzle holds three reds; returns with the frame that
    // began judging them just run.
    void fill_puzzle() {
        const std::size_t matches = logged("we have a match");
        while (cells() < 3) ASSERT_NO_FATAL_FAILURE(hit_next_target());
        ASSERT_EQ(logged("we have a match"), matches + 1);
    }
    void tap_centre_lane() {
        world.input().press(0, lane_centre());
        run(1);
        world.input().release(0, lane_centre());
    }
    engine::Vec2 lane_centre() {
        return camera().world_to_screen({world.find_by_name("Lane4", true)->world_position().x, -1.8f});
    }
    std::string red_text() { return world.find_by_name("RedComboText", true)->get<engine::UiText>()->text; }
};

TEST_F(Waits, ThreeRedsAreJudgedForFifteenHundredthsOfASecondWithThrowingBlocked) {
    ASSERT_NO_FATAL_FAILURE(fill_puzzle());
    EXPECT_FALSE(PlayerController::canshoot);
    run(frames_before(0.15));
    EXPECT_EQ(cells(), 3u);
    EXPECT_FALSE(PlayerController::canshoot);
    run(frames_after(0.15) - frames_before(0.15));
    EXPECT_EQ(cells(), 0u);
    EXPECT_TRUE(PlayerController::canshoot);
    ASSERT_TRUE(run_until([&] { return red_text() == "1/2"; }, 300));  // counted once the pipe has poured
}

// Pausing stops scaled time: the judging of the cells waits, and a thrown
// bottle hangs in the air until the game runs again.
TEST_F(Waits, APauseHoldsTheJudgingOfTheCellsAndAThrownBottle) {
    ASSERT_NO_FATAL_FAILURE(fill_puzzle());
    gm().OnClickPause();
    run_seconds(2);
    EXPECT_EQ(cells(), 3u);
    EXPECT_FALSE(PlayerController::canshoot);
    gm().OnClickUNPause();
    run(frames_before(0.15));
    EXPECT_EQ(cells(), 3u);
    run(frames_after(0.15) - frames_before(0.15));
    EXPECT_EQ(cells(), 0u);

    ASSERT_TRUE(run_until([this] { return PlayerController::canshoot && gm().input; }));  // the panel has gone too
    const std::size_t hits = logged("collided");
    tap_centre_lane();
    ASSERT_TRUE(run_until([&] { return world.find_first<Match>() != nullptr; }, 60));
    engine::ObjectHandle bottle = &world.find_first<Match>()->game_object();
    gm().OnClickPause();
    const float held = bottle->world_position().y;
    run_seconds(2);
    ASSERT_TRUE(bottle);
    EXPECT_EQ(bottle->world_position().y, held);
    EXPECT_EQ(logged("collided"), hits);
    gm().OnClickUNPause();
    EXPECT_TRUE(run_until([&] { return logged("collided") > hits; }, 60));
}

TEST_F(Waits, TheGameOverPanelFollowsALossAfterFourTenthsOfGameTime) {
    engine::GameObject* panel = world.find_by_name("GameOverPanel", true);
    ASSERT_NE(panel, nullptr);
    gm().SetGameOver();
    run(frames_before(0.4));
    EXPECT_FALSE(panel->active_self());
    run(frames_after(0.4) - frames_before(0.4));
    EXPECT_TRUE(panel->active_self());
}

TEST_F(Waits, TheGameOverPanelWaitsWhileTheGameIsPaused) {
    engine::GameObject* panel = world.find_by_name("GameOverPanel", true);
    ASSERT_NE(panel, nullptr);
    gm().SetGameOver();
    world.time().set_time_scale(0);  // paused the moment the level was lost
    run_seconds(2);
    EXPECT_FALSE(panel->active_self());
    world.time().set_time_scale(1);
    run(frames_before(0.4));
    EXPECT_FALSE(panel->active_self());
    run(frames_after(0.4) - frames_before(0.4));
    EXPECT_TRUE(panel->active_self());
}

// "Pre Level Finish" is logged by the triple that can bring the last combo,
// and by no other.
TEST_F(Waits, PreLevelFinishIsLoggedByTheTripleThatCanFinishTheLevel) {
    ASSERT_NO_FATAL_FAILURE(fill_puzzle());
    EXPECT_EQ(logged("Pre Level Finish"), 0u);
    ASSERT_TRUE(run_until([&] { return red_text() == "1/2"; }, 300));
    EXPECT_FALSE(gm().level_complete());
    ASSERT_NO_FATAL_FAILURE(fill_puzzle());
    EXPECT_EQ(logged("Pre Level Finish"), 1u);
    ASSERT_TRUE(run_until([&] { return gm().level_complete(); }, 300));
    EXPECT_EQ(logged("Pre Level Finish"), 1u);
}

// A puzzle taken out of play while it judges must not leave the player
// unable to throw.
TEST_F(Waits, ThePuzzleLeavingPlayMidJudgingLetsThePlayerThrowAgain) {
    ASSERT_NO_FATAL_FAILURE(fill_puzzle());
    world.find_by_name("MiniPuzzle")->set_active(false);
    run(1);
    EXPECT_TRUE(PlayerController::canshoot);
    run_seconds(0.5);  // past the throw cooldown
    tap_centre_lane();
    run(1);
    EXPECT_NE(world.find_first<Match>(), nullptr);
}

}  // namespace
}  // namespace game::test
