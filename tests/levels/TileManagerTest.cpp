/*
 * Drives the level loader inside a whole play scene and checks what a load switches on, puts back
 * and reports. The tests build small level plans, run a frame so that the scene's start-up takes
 * effect, then call the loader and read active flags, the game manager's counters and the recorded
 * analytics. Two ways in are told apart: LoadNextLevel moves the index on by itself, while
 * OnClick_LeveltoLoad stores an index that LoadLevel_ByIndex then loads. Indices count from 0, but
 * the analytics and the log count levels from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

// Red in lane 3 is targets(0)[0] in the tests below, so a red throw up lane 3 hits it and leaves
// the green one in lane 5.
LevelPlan plain_level(bool bottle_switch = false) {
    LevelPlan level;
    level.targets = {{"Red", 3, 1.0f}, {"Green", 5, 1.0f}};
    level.bottle_switch = bottle_switch;
    return level;
}

// Three active lanes leave lane 6 off, which lets a test see that the lanes were set.
LevelPlan moving_level() {
    LevelPlan level = plain_level();
    level.lanes = Activelanes::three;
    level.movable = true;
    level.targetpos = {0, -3};
    level.speed = 1;
    return level;
}

SceneOptions starting_at(int level) {
    SceneOptions o;
    o.start_level = level;
    return o;
}

// One character a level, in list order: "010" means the second of three is active.
std::string active_levels(const PlayScene& s) {
    std::string out;
    for (auto* level : s.levels) out += level->active_self() ? '1' : '0';
    return out;
}

// Opened on the level selection, so nothing opens a level: the loader's own
// start-up alone.
TEST(LevelStart, OnlyTheCurrentLevelIsActiveWithItsSwitchButtonAndNoSetUpRuns) {
    PlayScene s({plain_level(false), plain_level(true), plain_level(false)}, starting_at(-1));
    s.tiles->currentLevel_toLoad = 1;
    int loads = 0;
    // Counts runs of the set-up hook; it has to be added before the first frame, or a run during
    // start-up would go unseen.
    s.tiles->levelComplete_e.add([&] { ++loads; });
    s.run_frames(1);
    EXPECT_EQ(active_levels(s), "010");
    EXPECT_TRUE(s.single_switch_button->active_self());
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(s.analytics.events().size(), 0u);
    EXPECT_EQ(s.tiles->current_level(), s.levels[1]);
}

TEST(LevelStart, OnClickLeveltoLoadAloneChangesNothingVisible) {
    PlayScene s({plain_level(), plain_level()});
    s.run_frames(1);
    s.tiles->OnClick_LeveltoLoad(1);
    s.run_frames(1);
    EXPECT_EQ(s.tiles->currentLevel_toLoad, 1);
    EXPECT_EQ(active_levels(s), "10");
}

struct NextLevel : ::testing::Test {
    PlayScene s{{plain_level(), moving_level(), plain_level(true)}};
    std::size_t opening_events = 0;  // the first level's start, as the scene opens it
    void SetUp() override {
        s.run_frames(1);
        opening_events = s.analytics.events().size();
    }
    // Events since the scene opened, so 0 means that the test itself caused none.
    std::size_t events() const { return s.analytics.events().size() - opening_events; }
};

TEST_F(NextLevel, RestoresTheLevelLeftAndRunsTheSetUpInOrder) {
    // Play a little of level 1: a target hit, a part of another one hidden,
    // the last target gone, the stars of the panel shown.
    engine::GameObject& cap = s.world.create("Cap", s.targets(0)[1]);
    // The cap is a child of the second target, so bringing it back takes a restore that reaches
    // below the targets.
    cap.set_active(false);
    s.launch_in_lane("Red", 3);
    s.run_seconds(0.4);
    ASSERT_FALSE(s.targets(0)[0]->active_self());
    // These values differ from what a fresh level has (2 hearts, nobottles false), so the checks
    // after the load can't pass on leftovers.
    s.gm->HeartCounter = 0;
    s.gm->nobottles = true;
    s.star_group->set_local_scale({1, 1});
    s.gm->SetStars();

    std::string seen_at_hook;
    s.tiles->levelComplete_e.add([&] {
        // Lanes are set before the hook; hearts, stars and the line after it.
        seen_at_hook = std::to_string(s.lane(6)->active_self()) + std::to_string(s.gm->HeartCounter) +
                       std::to_string(s.gm->nobottles) + std::to_string(s.warning_line->active_self());
    });
    s.tiles->LoadNextLevel();
    EXPECT_EQ(s.tiles->currentLevel_toLoad, 1);
    EXPECT_EQ(active_levels(s), "010");
    // Read as lane 6 off, 0 hearts, nobottles still true, warning line still off: the hook ran
    // between the lanes and the rest.
    EXPECT_EQ(seen_at_hook, "0010");
    EXPECT_TRUE(s.targets(0)[0]->active_self());
    EXPECT_TRUE(cap.active_self());
    EXPECT_EQ(s.gm->HeartCounter, 2);
    EXPECT_FALSE(s.gm->nobottles);
    for (auto* star : s.stars) EXPECT_FALSE(star->active_self());
    EXPECT_EQ(s.star_group->local_scale(), (engine::Vec2{0, 0}));
    EXPECT_TRUE(s.warning_line->active_self());  // a moving level
    EXPECT_FALSE(s.single_switch_button->active_self());
    EXPECT_EQ(events(), 0u);  // going on sends no event

    s.tiles->LoadNextLevel();
    EXPECT_FALSE(s.warning_line->active_self());
    EXPECT_TRUE(s.single_switch_button->active_self());
}

TEST_F(NextLevel, PastTheLastPlayableLevelGoesBackToTheFirstScene) {
    // The limit is an index that may itself be loaded: 0 to 1 loads, and the next step wraps to 0
    // with no level active.
    s.tiles->playablelevelLimit = 1;
    s.tiles->LoadNextLevel();
    EXPECT_EQ(s.tiles->currentLevel_toLoad, 1);  // the level before the limit loads normally
    s.tiles->LoadNextLevel();
    EXPECT_EQ(s.tiles->currentLevel_toLoad, 0);
    EXPECT_EQ(active_levels(s), "000");
    EXPECT_EQ(s.world.active_scene(), game_scene);  // the change comes with the next frame
    s.run_frames(1);
    EXPECT_EQ(s.world.active_scene(), 0);
}

TEST_F(NextLevel, ReloadingByIndexRestoresTheTargetsAndSendsTheLevelStart) {
    s.launch_in_lane("Red", 3);
    s.run_seconds(0.4);
    ASSERT_EQ(s.active_targets(0), 1);
    s.gm->OnClickRETRY();  // the scene's retry wiring reloads the level
    EXPECT_EQ(s.active_targets(0), 2);
    EXPECT_EQ(active_levels(s), "100");
    ASSERT_EQ(events(), 1u);
    EXPECT_EQ(s.analytics.events().back().name, "level_start");
    EXPECT_EQ(s.analytics.events().back().level, 1);

    // The limit holds back LoadNextLevel, not a load by index: index 2 opens and is reported as
    // level 3.
    s.tiles->playablelevelLimit = 0;
    s.tiles->OnClick_LeveltoLoad(2);  // beyond the limit: still loaded
    s.tiles->LoadLevel_ByIndex();
    EXPECT_EQ(active_levels(s), "001");
    EXPECT_EQ(s.analytics.events().back().level, 3);
}

// The list has indices 0 to 2, so 7 is refused with an error naming level 8, and the open level
// stays active.
TEST_F(NextLevel, AnIndexOutsideTheListLoadsNothing) {
    s.tiles->OnClick_LeveltoLoad(7);
    s.tiles->LoadLevel_ByIndex();
    EXPECT_EQ(active_levels(s), "100");
    EXPECT_EQ(s.world.log().count_prefix(engine::LogLevel::Error, "There is no level 8"), 1u);
    EXPECT_EQ(events(), 0u);
}

TEST_F(NextLevel, MovableResetPutsOnlyAMovingFormationBack) {
    s.tiles->LoadNextLevel();
    engine::GameObject* formation = s.levels[1]->child(0);
    // Taken before a frame runs, while the formation is still where the load left it.
    const engine::Vec3 start = formation->local_position();
    s.run_seconds(0.5);
    ASSERT_NE(formation->local_position(), start);
    s.tiles->MovableReset();
    EXPECT_EQ(formation->local_position(), start);

    // A level that is not a moving one is left alone, even with a Move on it.
    s.tiles->LoadNextLevel();
    engine::GameObject* still = s.levels[2]->child(0);
    Move& move = still->add<Move>();
    move.targetpos = {0, -3};
    move.speed = 1;
    s.run_seconds(0.5);
    const engine::Vec3 moved = still->local_position();
    s.tiles->MovableReset();
    EXPECT_EQ(still->local_position(), moved);
}

// --- The three-button layout

struct ButtonsCase {
    const char* name;
    bool bottle_switch;
    std::vector<std::string> bottles;
    const char* shown;  // buttons 0, 1, 2
};

// Each case loads its level second, after one with the switch on, in a scene without the single
// switch button.
class ThreeButtons : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(ThreeButtons, ShowTheButtonsTheLevelAsksFor) {
    const ButtonsCase& c = GetParam();
    LevelPlan level = plain_level(c.bottle_switch);
    level.bottles = c.bottles;
    SceneOptions o;
    o.single_switch_button = false;
    PlayScene s({plain_level(true), level}, o);
    s.run_frames(1);
    s.tiles->LoadNextLevel();
    std::string shown;
    for (auto* b : s.switch_buttons) shown += b->active_self() ? '1' : '0';
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(s.single_switch_button->active_self());
}

// With the switch on, a button shows for each bottle; with it off none do, even with three
// bottles. The case's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Layouts, ThreeButtons,
                         ::testing::Values(ButtonsCase{"TwoBottles", true, {"Red", "Green"}, "110"},
                                           ButtonsCase{"ThreeBottles", true, {"Red", "Green", "Blue"}, "111"},
                                           ButtonsCase{"SwitchOff", false, {"Red", "Green", "Blue"}, "000"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
