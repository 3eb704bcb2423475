/*
 * Checks the two lines at the bottom of the field. The near-end zone counts what is inside it and
 * shows a warning while that count is above zero; the end line loses the level when it is touched.
 * Most tests move blocks by hand with place(), so each entry and exit happens at a known step, and
 * then read logs, animators, effects and analytics. The last test lets a real formation come down
 * through both.
 */
#include <gtest/gtest.h>

#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

LevelPlan still_level() {
    LevelPlan level;
    level.targets = {{"Red", 4, 1.0f}};
    level.combos = {1, 0, 0};
    return level;
}

// A box that moves as the formation does: a kinematic body, placed by hand.
// On the targets' layer: the lines meet nothing else.
engine::GameObject& make_block(PlayScene& s, const std::string& name, float x) {
    // A pointer, because the object is created inside the lambda and returned after it. Blocks
    // start at y 0, clear of both lines, so a new block triggers nothing.
    engine::GameObject* block = nullptr;
    s.world.build([&] {
        block = &s.world.create(name);
        block->set_world_position({x, 0, 0});
        block->add<engine::Rigidbody2D>(engine::BodyType::Kinematic);
        block->add<engine::BoxCollider2D>(engine::Vec2{0.3f, 0.1f}).category = layer::targets;
    });
    return *block;
}

// Keeps x and jumps straight to the new y, then runs two frames so the contact has been reported
// before the caller checks.
void place(PlayScene& s, engine::GameObject& block, float y) {
    block.set_world_position({block.world_position().x, y, 0});
    s.run_frames(2);
}

struct EndLines : ::testing::Test {
    PlayScene s{{still_level()}};
    void SetUp() override { s.run_frames(1); }
    bool warning() const { return s.near_end->warning_shown(); }
};

TEST_F(EndLines, TheWarningStartsHidden) {
    EXPECT_FALSE(warning());
    EXPECT_EQ(s.near_end->inside(), 0u);
    EXPECT_FALSE(s.end_line->hit);
}

TEST_F(EndLines, TheWarningStaysWhileAnythingIsInTheNearEndZone) {
    engine::GameObject& a = make_block(s, "A", -1);
    engine::GameObject& b = make_block(s, "B", 1);
    place(s, a, PlayScene::near_end_y);
    EXPECT_EQ(s.log_count("Preendline reached"), 1u);
    EXPECT_TRUE(warning());
    EXPECT_TRUE(s.near_end_animator->get_bool("IsNearEndline"));
    EXPECT_TRUE(s.warning_animator->get_bool("IsNearEndline"));
    place(s, b, PlayScene::near_end_y);
    EXPECT_EQ(s.near_end->inside(), 2u);

    // With B still inside, A's exit may neither hide the warning nor log; only the last one out
    // does both.
    place(s, a, 0);
    EXPECT_TRUE(warning());
    EXPECT_EQ(s.log_count("Endlije reached"), 0u);
    place(s, b, 0);
    EXPECT_FALSE(warning());
    EXPECT_EQ(s.log_count("Endlije reached"), 1u);
    EXPECT_FALSE(s.near_end_animator->get_bool("IsNearEndline"));
    EXPECT_FALSE(s.warning_animator->get_bool("IsNearEndline"));
    EXPECT_FALSE(s.gm->GameOver);  // the near-end zone only warns
}

TEST_F(EndLines, ATargetHitInsideTheZoneLeavesIt) {
    engine::GameObject& a = make_block(s, "A", 0);
    place(s, a, PlayScene::near_end_y);
    ASSERT_TRUE(warning());
    // Switched off in place, as a hit target is. The overlap must end without the block moving
    // away, or the warning would stay on for good.
    a.set_active(false);
    s.run_frames(2);
    EXPECT_FALSE(warning());
    EXPECT_EQ(s.near_end->inside(), 0u);
}

TEST_F(EndLines, TheFirstTouchOfTheEndLineLosesWithTheBreakFeedback) {
    engine::GameObject& a = make_block(s, "A", 0.5f);
    place(s, a, PlayScene::end_line_y);
    EXPECT_EQ(s.log_count("Endline reached"), 1u);
    EXPECT_TRUE(s.end_line_animator->is_in_state("Flash"));
    EXPECT_TRUE(s.end_line->hit);
    EXPECT_TRUE(s.gm->GameOver);
    EXPECT_EQ(s.effects_played("break"), 1);
    EXPECT_EQ(s.vibration.count(), 1);
    EXPECT_TRUE(s.gm->BreakAnimtTemp->is_playing());
    // The effect plays at the block that touched the line. Its x of 0.5 tells that apart from an
    // effect left at the origin.
    EXPECT_NEAR(s.gm->BreakAnimtTemp->game_object().world_position().x, 0.5f, 1e-4f);
    EXPECT_EQ(s.analytics.count("game_over"), 1u);
}

TEST_F(EndLines, ASecondTouchDuringTheFirstLosesNothingMore) {
    engine::GameObject& a = make_block(s, "A", -1);
    engine::GameObject& b = make_block(s, "B", 1);
    place(s, a, PlayScene::end_line_y);
    // A is still on the line, so hit is already true. B's touch is logged but brings no second
    // break and no second loss.
    place(s, b, PlayScene::end_line_y);
    EXPECT_EQ(s.log_count("Endline reached"), 2u);
    EXPECT_EQ(s.analytics.count("game_over"), 1u);
    EXPECT_EQ(s.effects_played("break"), 1);
}

TEST_F(EndLines, TouchingAgainAfterLeavingBreaksAgainButTheLevelIsLostOnce) {
    engine::GameObject& a = make_block(s, "A", 0);
    place(s, a, PlayScene::end_line_y);
    // Leaving clears hit and arms the line again, so the next touch breaks once more. The level is
    // already lost by then, so no second game over is recorded.
    place(s, a, 0);
    EXPECT_FALSE(s.end_line->hit);
    place(s, a, PlayScene::end_line_y);
    EXPECT_EQ(s.effects_played("break"), 2);
    EXPECT_EQ(s.analytics.count("game_over"), 1u);
}

TEST_F(EndLines, SetFromOutsideTheLineStaysDisarmedUntilATouchEnds) {
    // With hit set by hand, the line takes the next touch for one during an earlier touch: it
    // logs, but neither flashes nor loses.
    s.end_line->SetunsetHit(true);
    engine::GameObject& a = make_block(s, "A", 0);
    place(s, a, PlayScene::end_line_y);
    EXPECT_EQ(s.log_count("Endline reached"), 1u);
    EXPECT_FALSE(s.gm->GameOver);
    EXPECT_FALSE(s.end_line_animator->is_in_state("Flash"));
}

TEST_F(EndLines, ATouchAfterThePuzzleFoundTheLevelCompleteDoesNotLose) {
    // The line reacts as usual, flash and break included. It is the loss that is refused, because
    // the puzzle has already completed the level.
    s.puzzle->LevelComplete_ = true;
    engine::GameObject& a = make_block(s, "A", 0);
    place(s, a, PlayScene::end_line_y);
    EXPECT_EQ(s.log_count("Endline reached"), 1u);
    EXPECT_TRUE(s.end_line_animator->is_in_state("Flash"));
    EXPECT_EQ(s.effects_played("break"), 1);
    EXPECT_FALSE(s.gm->GameOver);
    EXPECT_EQ(s.analytics.count("game_over"), 0u);
}

// A moving level's formation comes down into the near-end zone, then onto
// the end line.
TEST(EndLineMoving, TheFormationWarnsThenLosesTheLevel) {
    LevelPlan level = still_level();
    level.movable = true;
    level.targetpos = {0, PlayScene::end_line_y - 1.0f};  // the target stands 1 above the group
    level.speed = 1.5f;
    PlayScene s({level});
    s.run_frames(1);
    bool warned_before_loss = false;
    // Stops at the loss, or after 600 frames if the formation never arrives.
    for (int i = 0; i < 600 && !s.gm->GameOver; ++i) {
        s.run_frames(1);
        // GameOver is read again after the frame, so a warning that first shows in the losing
        // frame does not count as an early one.
        if (s.near_end->warning_shown() && !s.gm->GameOver) warned_before_loss = true;
    }
    EXPECT_TRUE(warned_before_loss);
    EXPECT_TRUE(s.gm->GameOver);
    EXPECT_EQ(s.log_count("Endline reached"), 1u);
    EXPECT_FALSE(s.gm->input);  // the loss stops the formation
}

}  // namespace
}  // namespace game::test
