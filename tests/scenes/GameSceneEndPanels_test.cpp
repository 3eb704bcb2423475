#include "GameSceneFixture.h"
#include "levels/TileManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "play/Match.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Level 3 of the test levels: one lane of three reds drifting down to the
// end line in under three seconds.
constexpr int drifting_reds = 2;

enum class End { LostAtTheEndLine, Won };

class EndPanel : public GameSceneFixture, public ::testing::WithParamInterface<End> {
protected:
    void reach_the_end() {
        open(fs::path(BL_SOURCE_DIR) / "tests/scenes/levels", drifting_reds);
        if (GetParam() == End::Won) {
            for (int i = 0; i < 3; ++i) {
                tap_lane(4);
                run_seconds(0.3);
            }
            run_seconds(0.6);  // the evaluation and the pipe
            ASSERT_TRUE(gm().level_complete());
        } else {
            for (int frame = 0; frame < 240 && !gm().GameOver; ++frame) run(1);
            ASSERT_TRUE(gm().GameOver);
        }
    }
    engine::GameObject* formation() { return world.find_by_name("Level 3")->child(0); }
    engine::GameObject* panel(const char* name) { return world.find_by_name(name, true); }
};

TEST_P(EndPanel, PauseDoesNothingAndResumeLeavesTheGateShut) {
    reach_the_end();
    int pauses = 0;
    gm().PauseEvent.add([&] { ++pauses; });
    world.find_by_name("Pause Button", true)->get<engine::Button>()->click();
    run(1);
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(world.time().time_scale(), 1);
    EXPECT_FALSE(panel("PausePanel")->active_self());

    gm().OnClickUNPause();  // what Resume does
    EXPECT_FALSE(gm().input);
    const engine::Vec3 held = formation()->world_position();
    tap_lane(4);
    run_seconds(1.0);
    EXPECT_EQ(world.find_first<Match>(), nullptr) << "the character threw";
    EXPECT_EQ(formation()->world_position(), held);
    // The end panel came, or stays, with time running.
    const char* end_panel = GetParam() == End::Won ? "LevelCompletePanel" : "GameOverPanel";
    EXPECT_TRUE(panel(end_panel)->active_self());
}

// The play HUD gives way: no pause button on an end panel, no combo bar
// sticking out past it; both come back when the level is played again.
TEST_P(EndPanel, HidesThePauseButtonAndTheComboBarUntilItIsLeft) {
    reach_the_end();
    run_seconds(0.6);
    engine::GameObject* pause_button = world.find_by_name("Pause Button", true);
    engine::GameObject* combo_bar = world.find_by_name("Combo Canvas", true);
    EXPECT_FALSE(pause_button->active_self());
    EXPECT_FALSE(combo_bar->active_self());
    world.find_by_name(GetParam() == End::Won ? "LevelCompletePanel" : "GameOverPanel", true)
        ->find_child("Retry Button")
        ->get<engine::Button>()
        ->click();
    run_seconds(0.5);
    EXPECT_TRUE(pause_button->active_self());
    EXPECT_TRUE(combo_bar->active_self());
}

INSTANTIATE_TEST_SUITE_P(Ends, EndPanel, ::testing::Values(End::LostAtTheEndLine, End::Won),
                         [](const auto& info) { return info.param == End::Won ? "Won" : "LostAtTheEndLine"; });

// A completion that needs no pipe can come while the game is paused: the
// pause ends, so "Paused" is not left over "Level Complete!" with game time
// stopped under its buttons.
TEST_F(GameSceneFixture, AnEndPanelThatComesWhilePausedEndsThePause) {
    open(fs::path(BL_SOURCE_DIR) / "tests/scenes/levels", drifting_reds);
    world.find_by_name("Pause Button", true)->get<engine::Button>()->click();
    run(1);
    ASSERT_TRUE(world.find_by_name("PausePanel", true)->active_self());
    gm().SetLevelComplete();
    run(1);
    EXPECT_FALSE(world.find_by_name("PausePanel", true)->active_self());
    EXPECT_EQ(world.time().time_scale(), 1);
    EXPECT_FALSE(gm().input);
}

// The game-over panel says which rule lost the level, reached the way a
// player reaches it.
enum class Loss { EndLine, Mismatch, OutOfHearts, NoTargets };

struct LossCase {
    const char* name;
    Loss loss;
    const char* hint;
};

class GameOverHint : public GameSceneFixture, public ::testing::WithParamInterface<LossCase> {};

TEST_P(GameOverHint, NamesTheRuleThatLostTheLevel) {
    const bool two_hearts = GetParam().loss == Loss::OutOfHearts;
    const int level = two_hearts ? 0 : drifting_reds;  // level 1 has two hearts, level 3 none to use
    open(fs::path(BL_SOURCE_DIR) / "tests/scenes/levels", level);
    engine::GameObject* formation = world.find_by_name("Level " + std::to_string(level + 1))->child(0);
    switch (GetParam().loss) {
        case Loss::EndLine:
            break;  // the formation drifts onto the line
        case Loss::Mismatch:
            gm().HeartSystem();  // a mismatch, with no heart to pay it
            break;
        case Loss::OutOfHearts:
            for (int mismatch = 0; mismatch < 3; ++mismatch) gm().HeartSystem();  // two hearts, then the loss
            break;
        case Loss::NoTargets:
            for (engine::GameObject* target : formation->children()) target->set_active(false);
            break;
    }
    for (int frame = 0; frame < 300 && !world.find_by_name("GameOverPanel", true)->active_self(); ++frame) run(1);
    ASSERT_TRUE(gm().GameOver);
    EXPECT_EQ(world.find_by_name("GameOverPanel", true)->find_child("Hint")->get<engine::UiText>()->text,
              GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(Rules, GameOverHint,
                         ::testing::Values(LossCase{"EndLine", Loss::EndLine, "Bottles reached the end line"},
                                           LossCase{"Mismatch", Loss::Mismatch, "A mismatch ends this level"},
                                           LossCase{"OutOfHearts", Loss::OutOfHearts, "Out of hearts"},
                                           LossCase{"NoTargets", Loss::NoTargets, "No bottles left to hit"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneFixture, ThePlayHudShowsTheLevelNumber) {
    open(fs::path(BL_SOURCE_DIR) / "tests/scenes/levels", 1);
    engine::UiText* label = world.find_by_name("Level Number", true)->get<engine::UiText>();
    EXPECT_EQ(label->text, "Level 2");
    world.find_first<TileManager>()->LoadNextLevel();
    run(1);
    EXPECT_EQ(label->text, "Level 3");
}

}  // namespace
}  // namespace game::test
