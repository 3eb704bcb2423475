#include "GameSceneFixture.h"
#include "platform/ui/Button.h"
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

INSTANTIATE_TEST_SUITE_P(Ends, EndPanel, ::testing::Values(End::LostAtTheEndLine, End::Won),
                         [](const auto& info) { return info.param == End::Won ? "Won" : "LostAtTheEndLine"; });

}  // namespace
}  // namespace game::test
