#include <algorithm>

#include "GameSceneFixture.h"
#include "levels/LevelSelectionPanel.h"
#include "platform/ui/Button.h"
#include "presentation/PanelFadeOut.h"
#include "progress/SaveFile.h"
#include "shooter/Move.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

constexpr int first_moving_level = 13;  // level 14 of the shipped levels

engine::Button* button_on(engine::GameObject* panel, const char* name) {
    engine::GameObject* b = panel ? panel->find_child(name) : nullptr;
    return b ? b->get<engine::Button>() : nullptr;
}

enum class Again { RetryButton, FromTheLevelSelection };

class MovingRetry : public GameSceneFixture, public ::testing::WithParamInterface<Again> {
protected:
    void SetUp() override {
        data_folder = scratch / "data";
        write_save(data_folder, first_moving_level);  // every level before it done
        content.show_tutorials = false;               // the first play of level 14 would teach the drift first
        open(fs::path(BL_SOURCE_DIR) / "assets/levels", first_moving_level);
        formation = world.find_by_name("Level 14")->child(0);
        // The shipped drift takes most of a minute; the way back is the same.
        formation->get<Move>()->speed = 1;
        start = formation->local_position();
    }
    // Runs until the end line loses the level and its panel shows.
    void drift_to_the_end_line() {
        for (int frame = 0; frame < 600 && !gm().GameOver; ++frame) run(1);
        ASSERT_TRUE(gm().GameOver) << "the formation never reached the end line";
        run_seconds(0.5);
    }
    void play_it_again() {
        engine::GameObject* lost = world.find_by_name("GameOverPanel");
        if (GetParam() == Again::RetryButton) {
            ASSERT_TRUE(button_on(lost, "Retry Button")->click());
            // The cover closes, then the level reloads.
            for (int frame = 0; frame < 60 && gm().GameOver; ++frame) run(1);
            return;
        }
        ASSERT_TRUE(button_on(lost, "Levels Button")->click());
        run(1);
        const auto& buttons = world.find_first<LevelSelectionPanel>(true)->level_buttons();
        // Its button stands on a later page of the selection.
        for (int page = 0; page < 5 && !buttons[first_moving_level]->active_in_hierarchy(); ++page) {
            ASSERT_TRUE(named<engine::Button>("Next Page")->click());
            run(1);
        }
        ASSERT_TRUE(buttons[first_moving_level]->get<engine::Button>()->click());
        run(1);
    }

    engine::GameObject* formation = nullptr;
    engine::Vec3 start;
};

TEST_P(MovingRetry, TheFormationStartsOverAndTheEndLineLosesAgain) {
    drift_to_the_end_line();
    EXPECT_NE(formation->local_position(), start);

    play_it_again();
    EXPECT_FALSE(gm().GameOver);
    EXPECT_NEAR(formation->local_position().y, start.y, 0.05f);  // back where it began, at most a frame on
    run_seconds(PanelFadeOut::seconds + 0.05);                   // the panel fades out
    EXPECT_TRUE(gm().input);

    drift_to_the_end_line();
    EXPECT_EQ(analytics.count("game_over"), 2u);
}

class NearingEnd : public MovingRetry {};

// The warning beside the field grows while the formation drifts through the
// near-end zone, and is back to its size when the level starts again.
TEST_F(NearingEnd, TheWarningGrowsAsTheFormationNearsTheEndLine) {
    engine::GameObject& warning = *world.find_by_name("Near End Warning", true);
    std::vector<float> sizes;
    for (int frame = 0; frame < 600 && !gm().GameOver; ++frame) {
        run(1);
        sizes.push_back(warning.local_scale().x);
    }
    ASSERT_TRUE(gm().GameOver);
    EXPECT_EQ(sizes.front(), 1.0f) << "far from the line";
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end())) << "it only grows while the formation comes down";
    EXPECT_GT(sizes.back(), 1.4f) << "largest at the line";
    EXPECT_GT(std::count_if(sizes.begin(), sizes.end(), [](float s) { return s > 1 && s < 1.4f; }), 3)
        << "it grows on the way, not at once";
}

INSTANTIATE_TEST_SUITE_P(Ways, MovingRetry, ::testing::Values(Again::RetryButton, Again::FromTheLevelSelection),
                         [](const auto& info) {
                             return info.param == Again::RetryButton ? "RetryButton" : "FromTheLevelSelection";
                         });

}  // namespace
}  // namespace game::test
