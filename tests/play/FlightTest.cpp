#include <gtest/gtest.h>

#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

constexpr float panel_x = PlayScene::puzzle_position.x;
constexpr float panel_y = PlayScene::puzzle_position.y;

// Four red targets side by side, so a level does not run out of them.
LevelPlan four_red_targets() {
    LevelPlan level;
    // Low enough that a hit comes well within a flight's time.
    for (int lane : {3, 4, 5, 6}) level.targets.push_back({"Red", lane, -0.5f});
    level.targets.push_back({"Blue", 7, 2.0f});  // one left over, keeps the level going
    level.combos = {3, 0, 0};                    // and more matches than the targets make
    return level;
}

struct Flight : ::testing::Test {
    PlayScene s{{four_red_targets()}};
    void SetUp() override { s.run_frames(1); }
    // Runs until the hits have made their cells: their flight has just begun.
    void until_cells(std::size_t n) {
        for (int i = 0; i < 60 && s.cells().size() < n; ++i) s.run_frames(1);
    }
    void hit_in_lane(int lane) {
        const std::size_t before = s.cells().size();
        s.launch_in_lane("Red", lane);
        until_cells(before + 1);
    }
};

TEST_F(Flight, FirstHitFliesToSlotZeroAndTheCellAppearsOnArrival) {
    hit_in_lane(4);
    EXPECT_TRUE(s.gm->movetowards);
    EXPECT_EQ(s.gm->flight_target(), (engine::Vec3{panel_x, panel_y, 0}));
    EXPECT_EQ(s.gm->counter, 1);
    ASSERT_EQ(s.cells().size(), 1u);
    engine::GameObject* cell = s.cells()[0];
    EXPECT_EQ(cell->world_position(), (engine::Vec3{panel_x, panel_y, 0}));
    EXPECT_EQ(cell->tag(), "Red");
    EXPECT_EQ(s.shown(cell->get<engine::SpriteRenderer>()), "Red");
    EXPECT_FALSE(cell->active_self());
    engine::SpriteRenderer* sample = s.gm->sample_bottle();
    EXPECT_TRUE(sample->game_object().active_self());
    EXPECT_EQ(sample->sorting_order, -1);

    s.run_seconds(2.0);  // a flight takes learpTIME at the most
    EXPECT_FALSE(s.gm->movetowards);
    EXPECT_TRUE(cell->active_self());
    EXPECT_FALSE(sample->game_object().active_self());
    EXPECT_LE(std::abs(sample->game_object().world_position().x - panel_x), 0.5f);
}

TEST_F(Flight, TwoHitsWithinOneFlightMakeOneFlightAndBothCellsAppearTogether) {
    s.launch_in_lane("Red", 4);
    s.launch_in_lane("Red", 5);
    until_cells(2);
    ASSERT_EQ(s.cells().size(), 2u);
    EXPECT_EQ(s.gm->counter, 2);
    EXPECT_EQ(s.gm->flight_target(), (engine::Vec3{panel_x, panel_y + 1, 0}));  // the second one's slot
    EXPECT_FALSE(s.cells()[0]->active_self());
    EXPECT_FALSE(s.cells()[1]->active_self());
    s.run_seconds(2.0);
    EXPECT_TRUE(s.cells()[0]->active_self());
    EXPECT_TRUE(s.cells()[1]->active_self());
}

TEST_F(Flight, TheHitAfterAFullPuzzleFliesToSlotZeroWhereItsCellSits) {
    for (int lane : {3, 4, 5}) hit_in_lane(lane);
    s.run_seconds(0.3);  // past the puzzle's evaluation of the three
    EXPECT_EQ(s.gm->counter, 3);
    // The combo puzzle clears a full puzzle without touching the counter.
    for (auto* cell : s.cells()) s.world.destroy(*cell);
    s.run_frames(1);
    hit_in_lane(6);
    EXPECT_EQ(s.gm->flight_target(), (engine::Vec3{panel_x, panel_y, 0}));
    ASSERT_EQ(s.cells().size(), 1u);
    EXPECT_EQ(s.cells()[0]->world_position(), (engine::Vec3{panel_x, panel_y, 0}));
    EXPECT_EQ(s.gm->counter, 1);

    s.gm->ResetMiniPuzzlepositionCounter();
    EXPECT_EQ(s.gm->counter, 0);
}

// From every lane, the outermost ones too, the copy flies all the way to
// its slot, and the cell shows only once it is there.
class FlightFromLane : public ::testing::TestWithParam<int> {};

TEST_P(FlightFromLane, EndsOnItsSlot) {
    const int lane = GetParam();
    LevelPlan level;
    level.targets = {{"Red", lane, 1.5f}, {"Blue", lane, 2.5f}};
    PlayScene s({level});
    s.run_frames(1);
    s.launch_in_lane("Red", lane);
    for (int i = 0; i < 120 && s.cells().empty(); ++i) s.run_frames(1);
    ASSERT_EQ(s.cells().size(), 1u);
    engine::GameObject& sample = s.gm->sample_bottle()->game_object();
    const engine::Vec3 from = sample.world_position();
    int frames = 0;
    for (; s.gm->movetowards && frames < 120; ++frames) {
        EXPECT_FALSE(s.cells()[0]->active_self());
        s.run_frames(1);
    }
    EXPECT_GT(frames, 5) << "a flight from x " << from.x << " is seen on its way";
    EXPECT_LE(frames * PlayScene::frame, s.gm->learpTIME + PlayScene::frame);
    const engine::Vec3 at = sample.world_position();
    EXPECT_NEAR(at.x, panel_x, Gamemanager::arrival_distance);
    EXPECT_NEAR(at.y, panel_y, Gamemanager::arrival_distance);
    EXPECT_TRUE(s.cells()[0]->active_self());
}

INSTANTIATE_TEST_SUITE_P(Lanes, FlightFromLane, ::testing::Range(1, 8));

TEST_F(Flight, TheFractionGrowsWithGameTimeUntilLearpTime) {
    engine::GameObject& from = s.world.create("From");
    from.set_world_position({0, 1, 0});
    engine::SpriteRenderer& look = *s.gm->sample_bottle();
    s.gm->bottleSpawner(from, look);
    engine::SpriteRenderer& sample = *s.gm->sample_bottle();
    s.world.tick(0.1);  // a frame of a tenth of a second; no flight runs by itself
    s.gm->Movingbottles(sample);
    EXPECT_FLOAT_EQ(s.gm->flight_time(), 0.1f);
    // A tenth of a second of the whole flight's way from x = 0 to the panel.
    EXPECT_NEAR(sample.game_object().world_position().x, 0.1f / s.gm->learpTIME * panel_x, 1e-5f);
    for (int i = 0; i < 25; ++i) s.gm->Movingbottles(sample);
    EXPECT_FLOAT_EQ(s.gm->flight_time(), s.gm->learpTIME);  // capped
}

}  // namespace
}  // namespace game::test
