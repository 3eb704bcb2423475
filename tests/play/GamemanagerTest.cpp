/*
 * Follows the game controller through a level's life: start-up, counting targets, the rule for
 * running out of them, winning, losing, pause, retry and stars. Most tests call the controller
 * directly and compare its flags with what the scene shows: panels, transition triggers, input and
 * analytics events. A win and a loss shut each other out, and whichever is settled first stands.
 * Delays run on game time, so tests step to just before and just after a deadline. Going on from
 * an end panel needs its Unset call, and input is back once the panel has had time to fade.
 */
#include <gtest/gtest.h>

#include "presentation/PanelFadeOut.h"
#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

// A single target in lane 4, so one hit there leaves the level with none.
LevelPlan one_red_target() {
    return LevelPlan{.targets = {{"Red", 4, 1.0f}}};
}

TEST(GamemanagerStart, OpensInputAndMakesItsWorkingCopies) {
    PlayScene s({one_red_target()});
    s.run_frames(1);
    EXPECT_EQ(Gamemanager::instance.get(), s.gm);
    EXPECT_TRUE(s.gm->input);
    EXPECT_FALSE(s.gm->GameOver);
    EXPECT_FALSE(s.gm->level_complete());
    ASSERT_NE(s.gm->sample_bottle(), nullptr);
    // The flying copy exists from the start but stays inactive until a hit needs it.
    EXPECT_FALSE(s.gm->sample_bottle()->game_object().active_self());
    EXPECT_TRUE(s.gm->MakeAnimtTemp);
    EXPECT_TRUE(s.gm->BreakAnimtTemp);
    EXPECT_EQ(s.gm->audio_source(), s.gm->game_object().get<engine::AudioSource>());
}

TEST(GamemanagerStart, ASecondControllerGoesAndLeavesTheFirst) {
    PlayScene s({one_red_target()});
    s.run_frames(3);  // the backdrop's stars are placed over the first frames
    auto& extra = s.world.create("SecondManager");
    auto& second = extra.add<Gamemanager>();
    second.puzzlecellimg = s.cell_template();
    // Counted after the second controller is added but before it has run a frame. Copies made at
    // its start would raise the number, and so fail the test.
    const auto objects = s.world.object_count();
    s.run_frames(2);
    EXPECT_EQ(Gamemanager::instance.get(), s.gm);
    // Only the component goes. Its object stays, which is why the object count below is unchanged.
    EXPECT_EQ(extra.get<Gamemanager>(), nullptr);
    EXPECT_EQ(s.world.object_count(), objects);  // it made no copies of its own
}

TEST(GamemanagerStart, ADestroyedControllerCountsAsAbsent) {
    PlayScene s({one_red_target()});
    s.run_frames(1);
    s.world.destroy(s.gm->game_object());
    s.run_frames(1);
    EXPECT_FALSE(Gamemanager::instance);
    s.tap_lane(4);  // with no controller the input gate reads closed
    s.run_frames(1);
    EXPECT_TRUE(s.made.empty());
}

TEST(GamemanagerStart, RestartGoesBackToTheFirstScene) {
    PlayScene s({one_red_target()});
    s.run_frames(1);
    s.gm->OnClickRestart();
    s.run_frames(1);
    // Scene 0 is loaded and the play scene's controller has gone with its scene, so the instance
    // reads as absent.
    EXPECT_EQ(s.world.active_scene(), 0);
    EXPECT_FALSE(Gamemanager::instance);
}

TEST(GamemanagerStart, BackKeyQuits) {
    PlayScene s({one_red_target()});
    s.run_frames(1);
    EXPECT_FALSE(s.world.quit_requested());
    // The key press is queued as input and acted on in the next frame, hence the step before the
    // check.
    s.world.input().press_back();
    s.run_frames(1);
    EXPECT_TRUE(s.world.quit_requested());
}

TEST(GamemanagerTargets, TheCountFollowsHitsAndLevelLoads) {
    LevelPlan two = one_red_target();
    two.targets.push_back({"Blue", 6, 1.0f});
    PlayScene s({two, one_red_target()});
    s.run_frames(1);
    EXPECT_EQ(s.gm->active_targets(), 2);
    s.launch_in_lane("Red", 4);
    s.run_seconds(0.5);
    EXPECT_EQ(s.gm->active_targets(), 1);
    // The count is right straight after the load, with no frame run.
    s.tiles->LoadLevel_ByIndex();  // the hit target comes back
    EXPECT_EQ(s.gm->active_targets(), 2);
    // The second level has one target. The two of the first are still in the world but no longer
    // count.
    s.tiles->LoadNextLevel();  // only the level in play counts
    EXPECT_EQ(s.gm->active_targets(), 1);
    // Destroying a target must lower the count just as hitting it does. The frame lets the
    // destruction take effect.
    s.world.destroy(*s.targets(1)[0]);
    s.run_frames(1);
    EXPECT_EQ(s.gm->active_targets(), 0);
}

// --- The no-target-bottles rule, by the cells in the puzzle when the last
// target goes.

struct RuleCase {
    const char* name;
    // The last hit adds a red cell to these, so a case lists one cell fewer than the puzzle ends
    // up with: {"Red", "Red"} stands for three alike.
    std::vector<std::string> cells_before;  // already in the puzzle
    bool hit_last_target;                   // false: the level has no target at all
    bool puzzle_complete;                   // the puzzle's LevelComplete_ flag
    bool lost;
};

class NoTargetsRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(NoTargetsRule, LosesOnlyWhenNoComboCanStillComplete) {
    const RuleCase& c = GetParam();
    // An empty plan has no target to hit, so the rule applies as soon as the level runs.
    LevelPlan level = c.hit_last_target ? one_red_target() : LevelPlan{};
    PlayScene s({level});
    s.run_frames(1);               // the level opens with an empty puzzle
    s.puzzle->set_enabled(false);  // the rule alone: nothing judges the cells
    s.puzzle->LevelComplete_ = c.puzzle_complete;
    for (const auto& tag : c.cells_before) s.add_cell(tag);
    if (c.hit_last_target) {
        // Cells already waiting in the puzzle must not set off the rule while a target still
        // stands.
        EXPECT_EQ(s.log_count("GameOver"), 0u);
        s.launch_in_lane("Red", 4);
        s.run_seconds(0.5);
        EXPECT_EQ(s.active_targets(0), 0);
    }
    s.run_seconds(1.0);
    EXPECT_EQ(s.log_count("GameOver"), 1u);  // once per level, however long it stands
    // The rule notes that the targets ran out in every case, lost or not. Only the game over
    // depends on the cells and the puzzle's flag.
    EXPECT_TRUE(s.gm->nobottles);
    EXPECT_EQ(s.gm->GameOver, c.lost);
    EXPECT_EQ(s.analytics.count("game_over"), c.lost ? 1u : 0u);
    EXPECT_EQ(s.game_over_panel->active_self(), c.lost);
}

// Three red cells can still complete a combo, so the loss is held back. Two alike cannot, as no
// target is left to supply the third, and red, green, red fails because the three differ. A puzzle
// already marked complete is spared whatever its cells.
INSTANTIATE_TEST_SUITE_P(Cells, NoTargetsRule,
                         ::testing::Values(RuleCase{"NoCellNoTarget", {}, false, false, true},
                                           RuleCase{"OneCell", {}, true, false, true},
                                           RuleCase{"OneCellPuzzleAlreadyComplete", {}, true, true, false},
                                           RuleCase{"TwoAlikeNoThirdToCome", {"Red"}, true, false, true},
                                           RuleCase{"TwoDifferent", {"Green"}, true, false, true},
                                           RuleCase{"ThreeAlike", {"Red", "Red"}, true, false, false},
                                           RuleCase{"ThreeNotAlike", {"Red", "Green"}, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Winning and losing

TEST(GamemanagerEnd, GameOverShowsItsPanelAfterFourTenthsOfGameTime) {
    PlayScene s({one_red_target()});
    s.run_frames(1);
    s.gm->SetGameOver();
    EXPECT_TRUE(s.gm->GameOver);
    // Input closes at once, although the panel waits.
    EXPECT_FALSE(s.gm->input);
    ASSERT_EQ(s.analytics.count("game_over"), 1u);
    EXPECT_EQ(s.analytics.events().back().name, "game_over");
    // Analytics numbers levels from 1, so the level at index 0 is reported as 1.
    EXPECT_EQ(s.analytics.events().back().level, 1);
    // 0.35 s and then 0.45 s bracket the delay of 0.4 s.
    s.run_seconds(0.35);
    EXPECT_FALSE(s.game_over_panel->active_self());
    EXPECT_FALSE(s.transition->is_in_state("In"));
    s.run_seconds(0.1);
    EXPECT_TRUE(s.game_over_panel->active_self());
    EXPECT_TRUE(s.transition->is_in_state("In"));

    s.gm->UnsetGameOver();
    EXPECT_FALSE(s.gm->GameOver);
    // The extra 0.05 s carries the test past the frame in which the fade ends.
    s.run_seconds(PanelFadeOut::seconds + 0.05);  // the panel fades out
    EXPECT_TRUE(s.gm->input);
    EXPECT_FALSE(s.game_over_panel->active_self());
}

// Two rules losing the level in one frame (the end line and a mismatch with
// no heart left) lose it once: one event, the first rule's reason, and one
// panel, which does not come back after the player has left it.
TEST(GamemanagerEnd, ASecondGameOverOfTheSameLossDoesNothing) {
    PlayScene s({one_red_target()});
    s.run_frames(1);
    s.gm->SetGameOver(Gamemanager::LossReason::EndLine);
    s.run_seconds(0.2);
    s.gm->SetGameOver(Gamemanager::LossReason::OutOfHearts);
    EXPECT_EQ(s.analytics.count("game_over"), 1u);
    EXPECT_EQ(s.gm->loss_reason(), Gamemanager::LossReason::EndLine);
    // 0.45 s after the first loss but only 0.25 s after the second, so a panel showing here proves
    // that the second call did not restart the delay.
    s.run_seconds(0.25);
    ASSERT_TRUE(s.game_over_panel->active_self());
    s.gm->UnsetGameOver();
    // A panel queued by the second call would be due 0.6 s after the first loss, well within this
    // wait.
    s.run_seconds(0.5);
    EXPECT_FALSE(s.game_over_panel->active_self());

    s.gm->SetGameOver(Gamemanager::LossReason::NoTargets);  // the next attempt's loss is its own
    EXPECT_EQ(s.analytics.count("game_over"), 2u);
}

TEST(GamemanagerEnd, CompletionAfterAGameOverIsIgnored) {
    PlayScene s({one_red_target()});
    s.run_frames(1);
    s.gm->SetGameOver();
    // The loss came first, so the win leaves no trace: no flag, no panel, no event.
    s.gm->SetLevelComplete();
    EXPECT_FALSE(s.gm->level_complete());
    EXPECT_FALSE(s.level_complete_panel->active_self());
    EXPECT_EQ(s.analytics.count("level_complete"), 0u);
}

TEST(GamemanagerEnd, GameOverIsIgnoredWhileThePuzzleHasCompletedTheLevel) {
    PlayScene s({one_red_target()});
    s.run_frames(1);
    // This is the puzzle's flag, set before the controller itself has been told of the win. The
    // controller has to consult it, or a late loss would override a finished level.
    s.puzzle->LevelComplete_ = true;
    s.gm->SetGameOver();
    // Longer than the panel's delay of 0.4 s, so a panel that was merely postponed would show up.
    s.run_seconds(1);
    EXPECT_FALSE(s.gm->GameOver);
    EXPECT_TRUE(s.gm->input);
    EXPECT_FALSE(s.game_over_panel->active_self());
    EXPECT_EQ(s.analytics.count("game_over"), 0u);
}

TEST(GamemanagerEnd, CompletionShowsThePanelAndGoingOnLoadsTheNextLevel) {
    PlayScene s({one_red_target(), one_red_target()});
    s.run_frames(1);
    int panel_events = 0;
    s.gm->LevelComplete_panel_event.add([&] { ++panel_events; });
    s.gm->SetLevelComplete();
    EXPECT_TRUE(s.gm->level_complete());
    EXPECT_TRUE(s.level_complete_panel->active_self());
    EXPECT_EQ(panel_events, 1);
    EXPECT_FALSE(s.gm->input);
    EXPECT_EQ(s.gm->retries(), 0);
    EXPECT_TRUE(s.transition->is_trigger_set("SceneTin"));
    ASSERT_EQ(s.analytics.count("level_complete"), 1u);
    EXPECT_EQ(s.analytics.events().back().level, 1);

    // No frame runs before the checks below: loading the next level, hiding the panel and setting
    // the trigger all happen within this call.
    s.gm->UnsetLevelComplete();
    EXPECT_EQ(s.log_count("Loading next LEVEL"), 1u);
    EXPECT_EQ(s.tiles->currentLevel_toLoad, 1);
    EXPECT_TRUE(s.levels[1]->active_self());
    EXPECT_FALSE(s.levels[0]->active_self());
    EXPECT_FALSE(s.level_complete_panel->active_self());
    EXPECT_FALSE(s.gm->level_complete());
    EXPECT_TRUE(s.transition->is_trigger_set("SceneTout"));
    s.run_seconds(PanelFadeOut::seconds + 0.05);  // the panel fades out
    EXPECT_TRUE(s.gm->input);
}

TEST(GamemanagerEnd, LeavingThePanelWhileRetryingStaysOnTheLevel) {
    PlayScene s({one_red_target(), one_red_target()});
    s.run_frames(1);
    // With isRetrying set, leaving the panel must not move on. A second level is supplied so that
    // there is one to move to by mistake.
    s.gm->OnClickRETRY();
    ASSERT_TRUE(s.gm->isRetrying);
    s.gm->SetLevelComplete();
    s.gm->UnsetLevelComplete();
    EXPECT_EQ(s.log_count("Loading next LEVEL"), 0u);
    EXPECT_EQ(s.tiles->currentLevel_toLoad, 0);
    s.run_seconds(PanelFadeOut::seconds + 0.05);  // the panel fades out
    EXPECT_TRUE(s.gm->input);
}

TEST(GamemanagerEnd, ResetGamestateClearsBothFlagsAndThePuzzlesEndFlags) {
    PlayScene s({one_red_target()});
    s.run_frames(1);
    s.gm->SetLevelComplete();
    s.puzzle->LevelComplete_ = s.puzzle->PreLevelFinish_ = s.puzzle->DisplayMysteryBottle = true;
    s.gm->ResetGamestate();
    EXPECT_FALSE(s.gm->level_complete());
    EXPECT_FALSE(s.gm->GameOver);
    // SetLevelComplete() closed input and the reset does not reopen it; a caller that needs input
    // has to open it separately.
    EXPECT_FALSE(s.gm->input);  // left as it was
    EXPECT_FALSE(s.puzzle->LevelComplete_);
    EXPECT_FALSE(s.puzzle->PreLevelFinish_);
    EXPECT_FALSE(s.puzzle->DisplayMysteryBottle);
}

// --- Pause and retry

TEST(GamemanagerPause, RetryPressedWhilePausedWaitsForGameTime) {
    PlayScene s({one_red_target()});
    s.run_frames(1);
    int pauses = 0, resumes = 0, retries = 0;
    s.gm->PauseEvent.add([&] { ++pauses; });
    s.gm->UNPauseEvent.add([&] { ++resumes; });
    s.gm->RetryEvent.add([&] { ++retries; });

    s.gm->OnClickPause();
    EXPECT_EQ(s.world.time().time_scale(), 0);
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(s.gm->input);  // not the controller: the scene closes the gate while the pause panel shows
    // The retry is due after 0.5 s of game time. The transition starts right away, but the event
    // waits.
    s.gm->OnClickRETRYButton_ui(0.5f);
    EXPECT_TRUE(s.transition->is_trigger_set("SceneTin_out"));
    // At time scale 0 these two seconds add no game time, so the delay does not move at all.
    s.run_seconds(2);
    EXPECT_EQ(retries, 0);
    EXPECT_FALSE(s.gm->isRetrying);

    s.gm->OnClickUNPause();
    EXPECT_EQ(s.world.time().time_scale(), 1);
    EXPECT_EQ(resumes, 1);
    // After resuming, 0.4 s is short of the 0.5 s delay and 0.55 s is past it. The full delay
    // therefore counts from here.
    s.run_seconds(0.4);
    EXPECT_EQ(retries, 0);
    s.run_seconds(0.15);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(s.gm->isRetrying);
    EXPECT_EQ(s.analytics.count("level_start"), 2u);  // the opening, and the scene's retry wiring reloaded it
    s.gm->SetisRetrying(false);
    EXPECT_FALSE(s.gm->isRetrying);
}

// --- Stars

TEST(GamemanagerStars, ShowAsManyIconsAsHeartsLeftPlusOne) {
    PlayScene s({one_red_target(), one_red_target()}, {.start_level = 1});
    s.run_frames(1);
    // One heart left gives 1 + 1 = 2 icons. The level text is the index plus one, so index 1 reads
    // "2".
    s.gm->HeartCounter = 1;
    s.gm->SetStars();
    EXPECT_TRUE(s.stars[0]->active_self());
    EXPECT_TRUE(s.stars[1]->active_self());
    EXPECT_FALSE(s.stars[2]->active_self());
    EXPECT_EQ(s.level_text->text, "2");

    s.gm->UNSetStars();
    for (auto* star : s.stars) EXPECT_FALSE(star->active_self());
    // Hiding works on both levels: each icon is switched off and the group is scaled to nothing.
    EXPECT_EQ(s.star_group->local_scale(), (engine::Vec2{0, 0}));
}

// A counter that fell below 0 while the winning pipe poured: the one star
// recorded shows.
TEST(GamemanagerStars, ANegativeCounterShowsTheOneStarRecorded) {
    PlayScene s({one_red_target()});
    s.run_frames(1);
    // Hearts plus one would give 0 icons here, so the count needs a floor of one.
    s.gm->HeartCounter = -1;
    s.gm->SetStars();
    EXPECT_TRUE(s.stars[0]->active_self());
    EXPECT_FALSE(s.stars[1]->active_self());
    EXPECT_EQ(s.level_text->text, "1");
}

}  // namespace
}  // namespace game::test
