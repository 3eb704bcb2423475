/*
 * Opens levels through the level loader and checks when a tutorial panel appears, what it freezes
 * and how it lets go again. The fixture runs one frame before each test; play() then writes the
 * completed count and opens a level, and the test advances time and looks at the panel, the time
 * scale, the input flag and the pause counters. Indices are 0-based but names are 1-based, so
 * panels[1] belongs to "Level 2".
 */
#include <gtest/gtest.h>

#include "tests/levels/TutorialScene.h"

namespace game::test {
namespace {

// Level 1 plays first; level 2 teaches something, level 3 does not.
struct Tutorials : ::testing::Test {
    TutorialScene s{{false, true, false}};
    void SetUp() override { s.run(); }
    // The player has completed `completed` levels and opens level `index`.
    void play(int index, int completed) {
        // The count has to be set first, because opening the level decides on the tutorial at
        // once. For index 1, a count of 1 makes this the first play and 2 makes it a replay.
        s.save->mysavedata.Levelunlocked = completed;
        s.open_level(index);
    }
};

TEST_F(Tutorials, TheFirstPlayLogsAtOnceThenShowsThePanelAfterOnePointTwoSecondsAndFreezesTheGame) {
    play(1, 1);
    EXPECT_EQ(s.logged("Tutorials are hereLevel 2"), 1u);
    // 69 frames reach 1.15 s and the next 6 reach 1.25 s, so the two sets of checks bracket the
    // delay.
    s.run_seconds(1.15);
    EXPECT_FALSE(s.panels[1]->active_self());
    EXPECT_FALSE(s.frozen());
    s.run_seconds(0.1);
    EXPECT_TRUE(s.panels[1]->active_self());
    EXPECT_TRUE(s.frozen());
    EXPECT_EQ(s.pauses, 1) << "the panel pauses the game through the controller";
    // Frames still run at time scale 0; this one lets the panel's start-up steps finish before
    // input and audio are checked.
    s.run();
    EXPECT_FALSE(s.gm->input);
    EXPECT_FALSE(s.audio->active_self());
}

TEST_F(Tutorials, NoTutorialWhereItIsNotDue) {
    struct Case {
        const char* what;
        int level, completed;
        bool retrying;
        bool tutorials_on;
    };
    // Each row departs in one respect from the case that is due: first play, not retrying,
    // tutorials on.
    const Case cases[] = {
        {"a replay of a completed tutorial level", 1, 2, false, true},
        {"a level that teaches nothing", 2, 2, false, true},
        {"a reload while retrying", 1, 1, true, true},
        {"tutorials switched off", 1, 1, false, false},
    };
    for (const auto& c : cases) {
        TutorialScene t{{false, true, false}};
        t.run();
        t.gm->isRetrying = c.retrying;
        t.tiles->show_tutorials = c.tutorials_on;
        t.save->mysavedata.Levelunlocked = c.completed;
        t.open_level(c.level);
        // Well past the delay, so a panel that was merely late would be caught too.
        t.run_seconds(2);
        EXPECT_EQ(t.logged("Tutorials are hereLevel 2"), 0u) << c.what;
        EXPECT_FALSE(t.panels[1]->active_self()) << c.what;
        EXPECT_FALSE(t.frozen()) << c.what;
        EXPECT_TRUE(t.gm->input) << c.what;
    }
}

TEST_F(Tutorials, GoingOnToTheNextLevelChecksItsTutorialToo) {
    play(0, 1);
    s.tiles->LoadNextLevel();
    EXPECT_EQ(s.logged("Tutorials are hereLevel 2"), 1u);
    s.run_seconds(1.3);
    EXPECT_TRUE(s.panels[1]->active_self());

    // Building a second scene resets the controllers' static state, so s is not used after this
    // point.
    TutorialScene retried{{false, true, false}};
    retried.run();
    retried.save->mysavedata.Levelunlocked = 1;
    retried.gm->isRetrying = true;
    retried.tiles->LoadNextLevel();
    retried.run_seconds(1.3);
    EXPECT_EQ(retried.logged("Tutorials are hereLevel 2"), 0u);
    EXPECT_FALSE(retried.panels[1]->active_self());
}

TEST_F(Tutorials, TheDelayCountsGameTimeSoAPauseHoldsThePanelBack) {
    play(1, 1);
    // Game time adds up to 0.6 + 0.5 = 1.1 s, then 1.3 s; the 5 s spent paused must add nothing.
    s.run_seconds(0.6);
    s.gm->OnClickPause();
    s.run_seconds(5);
    EXPECT_FALSE(s.panels[1]->active_self());
    s.gm->OnClickUNPause();
    s.run_seconds(0.5);
    EXPECT_FALSE(s.panels[1]->active_self());
    s.run_seconds(0.2);
    EXPECT_TRUE(s.panels[1]->active_self());
}

TEST_F(Tutorials, UnlockLetsTheGameRunAgainWithoutTheUnpauseHook) {
    play(1, 1);
    s.run_seconds(1.3);
    ASSERT_TRUE(s.frozen());
    s.panels[1]->get<TutorialManager>()->unlock();
    EXPECT_FALSE(s.frozen());
    EXPECT_TRUE(s.gm->input);
    EXPECT_FALSE(s.panels[1]->active_self());
    // The scene's animator has no controller, so no transition consumes the trigger and it can
    // still be seen here.
    EXPECT_TRUE(s.transition->is_trigger_set("SceneTout"));
    EXPECT_EQ(s.unpauses, 0);
    EXPECT_FALSE(s.audio->active_self()) << "unlock leaves the audio object to the panel's controls";
}

TEST_F(Tutorials, LeavingTheLevelBeforeThePanelShowsDropsIt) {
    play(1, 1);
    s.run_seconds(0.5);
    s.tiles->LoadNextLevel();  // on to level 3, which teaches nothing
    s.run_seconds(2);
    EXPECT_FALSE(s.panels[1]->active_self());
    EXPECT_FALSE(s.frozen());
    EXPECT_EQ(s.pauses, 0);
}

TEST_F(Tutorials, ALevelWhosePanelIsGoneDoesNotFreezeTheGame) {
    play(1, 1);
    // The panel goes while the delay is still running. Pausing without it would leave the player
    // stuck, since unlock() belongs to the panel.
    s.world.destroy(*s.panels[1]);
    s.run_seconds(1.3);
    EXPECT_FALSE(s.frozen());
    EXPECT_EQ(s.pauses, 0);
    EXPECT_EQ(s.logged("The tutorial of Level 2 has no panel to show"), 1u);
}

// The panel's start-up steps run on its first showing only; a second
// showing is still frozen by the pause it brings.
TEST_F(Tutorials, ASecondShowingOfThePanelStillFreezesTheGame) {
    play(1, 1);
    s.run_seconds(1.3);
    s.panels[1]->get<TutorialManager>()->unlock();
    // The first showing switched the audio object off; with it on again, a repeat of the start-up
    // steps would show.
    s.audio->set_active(true);
    // The completed count is still 1, so this counts as a first play again.
    s.open_level(1);
    s.run_seconds(1.3);
    EXPECT_TRUE(s.panels[1]->active_self());
    EXPECT_TRUE(s.frozen());
    EXPECT_EQ(s.pauses, 2);
    EXPECT_TRUE(s.audio->active_self()) << "the start-up steps do not repeat";
}

}  // namespace
}  // namespace game::test
