#include <gtest/gtest.h>

#include <string>

#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

LevelPlan level_with_lanes(Activelanes lanes) {
    LevelPlan level;
    level.lanes = lanes;
    level.targets = {{"Blue", 7, 2.5f}};
    return level;
}

// The slide's own rule, timed at the design's default of one second (the
// game scene's own, shorter value is checked in its scene tests).
struct LaneInput : ::testing::Test {
    PlayScene s{{level_with_lanes(Activelanes::Seven)}};
    void SetUp() override {
        s.mouse->Lerptime = 1;
        s.run_frames(1);
    }
    std::size_t throws() const { return s.made.size(); }
};

TEST_F(LaneInput, ATapOnTheLaneUnderTheCharacterThrowsInTheSameFrame) {
    s.tap_lane(4);
    s.run_frames(1);
    EXPECT_EQ(throws(), 1u);
    EXPECT_FLOAT_EQ(s.player_x(), 0);
    EXPECT_FALSE(s.mouse->moving());

    // Held by the flag (the puzzle judging its cells): such a tap does not
    // open the flag; it waits and throws once the flag opens.
    s.run_seconds(0.5);
    PlayerController::canshoot = false;
    s.tap_lane(4);
    s.run_seconds(0.5);
    EXPECT_EQ(throws(), 1u);
    EXPECT_FALSE(PlayerController::canshoot);
    EXPECT_FALSE(s.mouse->moving());
    EXPECT_EQ(s.mouse->kept_throws(), 1);
    PlayerController::canshoot = true;
    s.run_frames(1);
    EXPECT_EQ(throws(), 2u);
    EXPECT_EQ(s.mouse->kept_throws(), 0);
}

TEST_F(LaneInput, ATapOnAnotherLaneOpensTheFlagSlidesThereAndThrowsOnArrival) {
    PlayerController::canshoot = false;
    s.tap_lane(6);
    s.run_frames(1);
    EXPECT_TRUE(PlayerController::canshoot);
    EXPECT_TRUE(s.mouse->moving());
    EXPECT_EQ(s.mouse->move_target(), (engine::Vec2{PlayScene::lane_x(6), PlayScene::player_y}));
    s.run_seconds(0.25);
    EXPECT_EQ(throws(), 0u);
    EXPECT_GT(s.player_x(), 0.3f);
    EXPECT_LT(s.player_x(), PlayScene::lane_x(6));
    s.run_seconds(0.75);
    EXPECT_FALSE(s.mouse->moving());
    EXPECT_NEAR(s.player_x(), PlayScene::lane_x(6), 1e-5f);
    EXPECT_EQ(s.player->game_object().world_position().y, PlayScene::player_y);
    ASSERT_EQ(throws(), 1u);
    EXPECT_NEAR(s.world.find_first<Match>()->game_object().world_position().x, PlayScene::lane_x(6), 1e-5f);
}

TEST_F(LaneInput, ATapDuringAMoveRetargetsItAndItThrowsOnceAtTheNewLane) {
    s.tap_lane(5);
    s.run_seconds(0.25);
    ASSERT_TRUE(s.mouse->moving());
    s.tap_lane(7);
    int frames = 15;
    while (throws() == 0 && frames < 60) {
        s.run_frames(1);
        ++frames;
    }
    ASSERT_EQ(throws(), 1u);
    // The time already spent carries on into the new move, so it lands in
    // 38 frames from the first tap; starting the time afresh would take 50.
    EXPECT_LE(frames, 40);
    Match* thrown = s.world.find_first<Match>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_NEAR(thrown->game_object().world_position().x, PlayScene::lane_x(7), 1e-5f);
    s.run_seconds(1.0);
    EXPECT_FALSE(s.mouse->moving());
    EXPECT_NEAR(s.player_x(), PlayScene::lane_x(7), 1e-5f);
    EXPECT_EQ(throws(), 1u);
}

TEST_F(LaneInput, TapsWithTheGateClosedAreIgnoredButAMoveUnderWayFinishes) {
    s.gm->InputSet_unset(false);
    s.tap_lane(4);
    s.tap_lane(2);
    s.run_seconds(1.0);
    EXPECT_EQ(throws(), 0u);
    EXPECT_FLOAT_EQ(s.player_x(), 0);

    s.gm->InputSet_unset(true);
    s.tap_lane(2);
    s.run_frames(2);
    s.gm->InputSet_unset(false);
    s.run_seconds(1.0);
    EXPECT_NEAR(s.player_x(), PlayScene::lane_x(2), 1e-5f);
    EXPECT_EQ(throws(), 1u);
}

TEST_F(LaneInput, ATapBesideTheLanesOrOnAnotherColliderDoesNothing) {
    engine::GameObject& block = s.world.create("Block");
    block.set_local_position({1.4f, -1.5f, 0});  // right of the lanes
    block.add<engine::BoxCollider2D>(engine::Vec2{0.4f, 0.4f});
    s.run_frames(1);
    s.tap_at({1.4f, -1.5f});
    s.run_frames(1);
    s.tap_at({1.7f, 3.0f});
    s.run_seconds(1.0);
    EXPECT_EQ(throws(), 0u);
    EXPECT_FALSE(s.mouse->moving());
}

TEST_F(LaneInput, OnlyTheFirstFingerAndOnlyAsItGoesDownCounts) {
    s.world.input().press(1, s.screen_of({0, PlayScene::lane_y}));
    s.run_frames(1);
    s.world.input().press(2, s.screen_of({PlayScene::lane_x(4), PlayScene::lane_y}));
    s.run_seconds(0.5);
    EXPECT_EQ(throws(), 1u);  // finger 1 on the centre lane; finger 2 is not the first
    EXPECT_FALSE(s.mouse->moving());
}

// Taps the cooldown or a slide holds are kept, two at most, and thrown one
// a cooldown apart; the arrival throw of the slide comes first.
TEST_F(LaneInput, TapsHeldByTheCooldownOrASlideAreThrownInTurn) {
    s.tap_lane(4);
    s.run_frames(2);
    ASSERT_TRUE(s.mouse->cooling_down());
    for (int i = 0; i < 4; ++i) {
        s.tap_lane(4);
        s.run_frames(2);
    }
    EXPECT_EQ(throws(), 1u);
    EXPECT_EQ(s.mouse->kept_throws(), MouseInputs::max_kept_throws);
    s.run_seconds(s.mouse->delaytimer);
    EXPECT_EQ(throws(), 2u);  // as the cooldown ends
    s.run_seconds(s.mouse->delaytimer + PlayScene::frame);
    EXPECT_EQ(throws(), 3u);
    s.run_seconds(1.0);
    EXPECT_EQ(throws(), 3u);

    s.tap_lane(6);
    s.run_seconds(0.25);
    s.tap_lane(6);  // on the way there
    for (int frames = 0; frames < 60 && throws() == 3u; ++frames) s.run_frames(1);
    EXPECT_EQ(throws(), 4u);  // on arrival
    EXPECT_EQ(s.mouse->kept_throws(), 1);
    s.run_seconds(s.mouse->delaytimer + 2 * PlayScene::frame);
    EXPECT_EQ(throws(), 5u);
}

// Kept taps belong to the lane and the open gate they were made in.
TEST_F(LaneInput, KeptTapsAreDroppedByAnotherLaneOrAClosedGate) {
    s.tap_lane(4);
    s.run_frames(2);
    s.tap_lane(4);
    s.run_frames(2);
    ASSERT_EQ(s.mouse->kept_throws(), 1);
    s.tap_lane(3);  // the newest lane wins
    s.run_seconds(1.2);
    EXPECT_EQ(throws(), 2u);
    EXPECT_NEAR(s.world.find_first<Match>()->game_object().world_position().x, PlayScene::lane_x(3), 1e-5f);

    s.run_seconds(1.0);
    s.tap_lane(3);
    s.run_frames(2);
    s.tap_lane(3);
    s.run_frames(2);
    ASSERT_EQ(s.mouse->kept_throws(), 1);
    s.gm->InputSet_unset(false);  // a pause or an end panel
    s.run_frames(1);
    s.gm->InputSet_unset(true);
    s.run_seconds(1.0);
    EXPECT_EQ(throws(), 3u);
}

// Game time stopped as a pause stops it (the pause panel itself keeps taps
// off the lanes).
TEST_F(LaneInput, WhilePausedATapUnderTheCharacterStillThrowsButANewMoveWaits) {
    s.world.time().set_time_scale(0);
    s.tap_lane(4);
    s.run_frames(1);
    EXPECT_EQ(throws(), 1u);
    s.run_seconds(1.0);
    EXPECT_TRUE(s.mouse->cooling_down());  // the cooldown counts game time

    s.tap_lane(6);
    s.run_seconds(1.0);
    EXPECT_TRUE(s.mouse->moving());
    EXPECT_FLOAT_EQ(s.player_x(), 0);
    s.world.time().set_time_scale(1);
    s.run_seconds(1.0);
    EXPECT_NEAR(s.player_x(), PlayScene::lane_x(6), 1e-5f);
    EXPECT_EQ(throws(), 2u);
}

// Paused half-way to a lane: the character stays where it was, throws
// nothing under the pause panel, and goes on when the game does.
TEST_F(LaneInput, ASlideUnderWayWaitsThroughAPause) {
    s.tap_lane(6);
    s.run_seconds(0.3);
    const float halfway = s.player_x();
    ASSERT_GT(halfway, 0);
    ASSERT_LT(halfway, PlayScene::lane_x(6));
    s.gm->OnClickPause();
    s.run_seconds(2.0);
    EXPECT_FLOAT_EQ(s.player_x(), halfway);
    EXPECT_EQ(throws(), 0u);
    EXPECT_TRUE(s.mouse->moving());
    s.gm->OnClickUNPause();
    s.run_seconds(1.0);
    EXPECT_NEAR(s.player_x(), PlayScene::lane_x(6), 1e-5f);
    EXPECT_EQ(throws(), 1u);
}

TEST_F(LaneInput, ClickkkingLogsTheLaneNumber) {
    s.mouse->Clickkking(3);
    EXPECT_EQ(s.log_count("3is clicked"), 1u);
}

// --- Lanes per level, loaded after a seven-lane level with the character
// off the centre. Masks list the lanes left to right: 1 is open.

struct LanesCase {
    const char* name;
    int value;
    const char* open;
};

class LanesPerLevel : public ::testing::TestWithParam<LanesCase> {};

TEST_P(LanesPerLevel, FollowTheTableAndTheCharacterGoesToTheCentre) {
    const LanesCase& c = GetParam();
    PlayScene s({level_with_lanes(Activelanes::Seven), level_with_lanes(static_cast<Activelanes>(c.value))});
    s.run_frames(1);
    s.player->game_object().set_world_position({PlayScene::lane_x(2), PlayScene::player_y, 0});
    s.world.log().clear();
    s.tiles->LoadNextLevel();
    std::string open;
    for (auto* lane : s.lanes) open += lane->active_self() ? '1' : '0';
    EXPECT_EQ(open, c.open);
    EXPECT_FLOAT_EQ(s.player_x(), 0);
    EXPECT_EQ(s.player->game_object().world_position().y, PlayScene::player_y);
    EXPECT_EQ(s.log_count("1"), c.value == 1 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Values, LanesPerLevel,
                         ::testing::Values(LanesCase{"one", 1, "0001000"}, LanesCase{"Two", 2, "0011000"},
                                           LanesCase{"three", 3, "0011100"}, LanesCase{"four", 4, "0111100"},
                                           LanesCase{"FiveAfterSeven", 5, "0111110"},
                                           LanesCase{"SevenIsSix", 6, "1111111"}, LanesCase{"Zero", 0, "1111111"},
                                           LanesCase{"Outside7", 7, "1111111"}, LanesCase{"Negative", -1, "1111111"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lanes, AClosedLaneCannotBeTapped) {
    PlayScene s({level_with_lanes(Activelanes::one)});
    s.run_frames(1);
    EXPECT_EQ(s.log_count("1"), 2u);  // at start-up and again as the level opens
    s.tap_lane(5);
    s.run_seconds(1.0);
    EXPECT_FALSE(s.mouse->moving());
    EXPECT_FLOAT_EQ(s.player_x(), 0);
    EXPECT_TRUE(s.made.empty());
}

}  // namespace
}  // namespace game::test
