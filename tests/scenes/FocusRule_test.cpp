/*
 * Drives focus_changed on a played scene and checks game time, the pause panel and the sound.
 * Losing focus suspends the sound in both tests, but pauses only a level in play; regaining it
 * restores the sound alone.
 */
#include "scenes/FocusRule.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

LevelPlan one_red_target() {
    LevelPlan level;
    level.targets = {{"Red", 4, 1.0f}};
    return level;
}

TEST(FocusRule, LosingThePlayerPausesTheLevelAndSilencesItUntilTheyResume) {
    PlayScene s({one_red_target()});
    s.run_frames(2);
    ASSERT_TRUE(s.gm->input);
    focus_changed(s.world, false);
    EXPECT_EQ(s.world.time().time_scale(), 0);
    EXPECT_TRUE(s.parts.pause_panel->active_self());
    EXPECT_TRUE(s.audio.suspended());

    // Back: the sound returns, the level waits for the resume button.
    focus_changed(s.world, true);
    // Running frames shows that the pause holds over time, not just at the moment focus returns.
    s.run_frames(5);
    EXPECT_FALSE(s.audio.suspended());
    EXPECT_EQ(s.world.time().time_scale(), 0);
    EXPECT_TRUE(s.parts.pause_panel->active_self());
    s.parts.resume_button->click();
    EXPECT_EQ(s.world.time().time_scale(), 1);
}

TEST(FocusRule, WithNoLevelInPlayOnlyTheSoundGoesQuiet) {
    PlayScene s({one_red_target()});
    s.run_frames(2);
    // Ending the level first means the focus loss has no play to pause, so time stays at 1.
    s.gm->SetGameOver();
    focus_changed(s.world, false);
    EXPECT_EQ(s.world.time().time_scale(), 1);
    EXPECT_FALSE(s.parts.pause_panel->active_self());
    EXPECT_TRUE(s.audio.suspended());
}

}  // namespace
}  // namespace game::test
