#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

// Hits that come together in the real scene: every right hit counts, in the
// order it came, whatever the puzzle was doing when it landed.

// Runs until the level is won or lost (or `seconds` pass); the most cells
// the puzzle held at once on the way.
std::size_t play_out(PlayScene& s, double seconds) {
    std::size_t most = 0;
    for (int i = 0; i < static_cast<int>(seconds / PlayScene::frame) && !s.gm->level_ended(); ++i) {
        s.run_frames(1);
        most = std::max(most, s.puzzle->live_cells().size());
    }
    return most;
}

// Two red cells wait when two more hits land in one frame: four cells.
// They used to lock the level, neither won nor lost, for ever.
TEST(PuzzleByHits, TwoHitsInOneFrameOnAWaitingPairMakeAMatchAndTheFourthWaits) {
    LevelPlan level;
    level.lanes = Activelanes::three;
    level.heart = Hearts::No_hearts;
    level.bottles = {"Red", "Red"};
    level.combos = {1, 0, 0};
    level.targets = {{"Red", 4, 0.4f}, {"Red", 4, 0.85f}, {"Red", 5, 1.7f}, {"Red", 3, 1.7f}};
    PlayScene s({level});
    s.run_frames(10);
    s.tap_lane(4);
    s.run_frames(20);
    s.tap_lane(4);
    s.run_frames(60);
    ASSERT_EQ(s.cell_tags(), (std::vector<std::string>{"Red", "Red"}));
    s.launch_in_lane("Red", 5);
    s.launch_in_lane("Red", 3);
    EXPECT_EQ(play_out(s, 30), 4u) << "both hits landed in one frame";
    EXPECT_TRUE(s.gm->level_complete());
}

// A right hit that lands while three cells are judged waits and begins the
// next sequence: six red hits are two red matches.
TEST(PuzzleByHits, AHitDuringTheJudgingIsKeptForTheNextMatch) {
    LevelPlan level;
    level.lanes = Activelanes::four;  // lanes 2 to 5
    level.heart = Hearts::No_hearts;
    level.bottles = {"Red", "Red"};
    level.combos = {2, 0, 0};
    // Three hits in one frame, a fourth four frames (half a unit) later.
    level.targets = {{"Red", 2, 0.5f}, {"Red", 3, 0.5f},
                     {"Red", 4, 0.5f}, {"Red", 5, 0.5f + 4 * GameTemplates::throw_speed * PlayScene::frame},
                     {"Red", 2, 2.5f}, {"Red", 3, 2.5f}};
    PlayScene s({level});
    s.run_frames(1);
    for (int lane : {2, 3, 4, 5}) s.launch_in_lane("Red", lane);
    bool fourth_during_judging = false;
    for (int i = 0; i < 60; ++i) {
        s.run_frames(1);
        fourth_during_judging |= s.puzzle->evaluating() && s.puzzle->live_cells().size() == 4;
    }
    EXPECT_TRUE(fourth_during_judging);
    EXPECT_EQ(s.puzzle->counted(1), 1);
    ASSERT_EQ(s.cell_tags(), (std::vector<std::string>{"Red"}));
    // The kept cell stands in the first slot; the next ones fill the
    // slots after it, and their copies fly there.
    EXPECT_EQ(s.cells()[0]->world_position(), PlayScene::puzzle_position);
    s.launch_in_lane("Red", 2);
    for (int i = 0; i < 60 && s.cells().size() < 2; ++i) s.run_frames(1);
    ASSERT_EQ(s.cells().size(), 2u);
    const engine::Vec3 slot1 = PlayScene::puzzle_position + engine::Vec3{0, 1, 0};
    EXPECT_EQ(s.cells()[1]->world_position(), slot1);
    EXPECT_EQ(s.gm->flight_target(), slot1);
    s.launch_in_lane("Red", 3);
    play_out(s, 10);
    EXPECT_TRUE(s.gm->level_complete());
    EXPECT_EQ(s.log_count("No Match"), 0u);
}

// The no-targets rule and the completion check let matches still waiting
// in the puzzle decide: three reds land together, the last three targets
// make three greens a frame later, while the reds are judged, and the
// green match completes the level.
TEST(PuzzleByHits, MatchesStillWaitingWhenTheTargetsRunOutCanWin) {
    LevelPlan level;
    level.heart = Hearts::No_hearts;
    level.combos = {1, 1, 0};
    for (int lane = 1; lane <= 3; ++lane) level.targets.push_back({"Red", lane, 0.5f});
    for (int lane = 4; lane <= 6; ++lane)
        level.targets.push_back({"Green", lane, 0.5f + GameTemplates::throw_speed * PlayScene::frame});
    PlayScene s({level});
    s.run_frames(1);
    for (int lane = 1; lane <= 6; ++lane) s.launch_in_lane(lane <= 3 ? "Red" : "Green", lane);
    EXPECT_EQ(play_out(s, 5), 6u);
    EXPECT_TRUE(s.gm->level_complete());
    EXPECT_FALSE(s.gm->GameOver);
}

}  // namespace
}  // namespace game::test
