#include <gtest/gtest.h>

#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

LevelPlan moving_level() {
    LevelPlan level;
    level.targets = {{"Red", 4, 1.0f}};
    level.movable = true;
    level.targetpos = {0, -2};  // its target stops just above the near-end zone
    level.speed = 2;
    return level;
}

struct MovingFormation : ::testing::Test {
    PlayScene s{{moving_level()}};
    engine::GameObject* formation = nullptr;
    void SetUp() override {
        formation = s.levels[0]->child(0);
        s.run_frames(1);
    }
    float y() const { return formation->world_position().y; }
};

TEST_F(MovingFormation, DriftsToItsPointAtItsSpeedAndStaysThere) {
    const float start = y();
    s.run_seconds(0.75);
    // Two units a second for 0.75 seconds gives 1.5; the tolerance leaves room for about one
    // frame's travel.
    EXPECT_NEAR(y(), start - 1.5f, 0.05f);
    s.run_seconds(0.8);
    // After 1.55 seconds it could have gone 3.1 units, so an exact -2 shows that it stops without
    // overshooting.
    EXPECT_FLOAT_EQ(y(), -2);
    s.run_seconds(1.0);
    EXPECT_FLOAT_EQ(y(), -2);
    EXPECT_FLOAT_EQ(formation->world_position().x, 0);
    EXPECT_FLOAT_EQ(formation->world_position().z, 0);
}

// One stalled frame of 0.2 s: the drifting formation and a thrown bottle
// both move by the whole frame, so a throw meets the formation where it
// would have at an even pace.
TEST_F(MovingFormation, AStalledFrameMovesTheFormationAndAThrownBottleAlike) {
    engine::GameObject& bottle = s.launch_in_lane("Red", 1);
    s.run_frames(1);
    const float formation_before = y();
    const float bottle_before = bottle.world_position().y;
    s.world.tick(0.2);
    EXPECT_NEAR(formation_before - y(), 2 * 0.2f, 1e-4f);
    EXPECT_NEAR(bottle.world_position().y - bottle_before, GameTemplates::throw_speed * 0.2f, 1e-3f);
}

TEST_F(MovingFormation, StandsStillWhileTheGateIsClosedOrTheGameIsPaused) {
    s.run_seconds(0.5);
    const float there = y();
    s.gm->InputSet_unset(false);
    s.run_seconds(0.5);
    EXPECT_FLOAT_EQ(y(), there);
    s.gm->InputSet_unset(true);
    s.gm->OnClickPause();
    s.run_seconds(0.5);
    EXPECT_FLOAT_EQ(y(), there);
}

TEST_F(MovingFormation, GoesBackToItsStartWhenMadeActiveAgainOrReset) {
    const engine::Vec3 start = formation->get<Move>()->orignalpos;
    EXPECT_EQ(start, (engine::Vec3{0, 0, 0}));  // where the level put it
    s.run_seconds(0.5);
    ASSERT_NE(formation->local_position(), start);
    formation->set_active(false);
    formation->set_active(true);
    EXPECT_EQ(formation->local_position(), start);

    s.run_seconds(0.5);
    s.tiles->MovableReset();
    EXPECT_EQ(formation->local_position(), start);
}

}  // namespace
}  // namespace game::test
