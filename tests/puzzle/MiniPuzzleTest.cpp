#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

constexpr double wait = MiniPuzzle::evaluation_wait;

// A level asking for `combos` matches of red, green and blue, with targets
// left over so it never runs out of them.
LevelPlan level_asking(std::array<int, 3> combos) {
    LevelPlan level;
    level.targets = {{"Red", 2, 1.0f}, {"Green", 4, 1.0f}, {"Blue", 6, 1.0f}};
    level.combos = combos;
    return level;
}

struct Puzzle : ::testing::Test {
    // The default plan serves the plain tests, and derived fixtures pass their own level here
    // because the scene is built from it in the initializer list.
    explicit Puzzle(LevelPlan plan = level_asking({2, 1, 1})) : s({plan}) {}
    PlayScene s;
    void SetUp() override { s.run_frames(1); }

    void add_cells(const std::vector<std::string>& tags) {
        for (const auto& tag : tags) s.add_cell(tag);
    }
    // Three cells of `tag`, their evaluation and the pipe's whole pouring.
    void pour(const std::string& tag) {
        add_cells({tag, tag, tag});
        // The extra 0.1 second carries the scene past the end of the pouring, so the text and the
        // win or loss decision are settled when this returns.
        s.run_seconds(wait + PlayScene::pipe_seconds + 0.1);
    }
    std::string text(int combo) const { return s.combo_text(combo)->text; }
};

TEST_F(Puzzle, ThreeAlikeAreAMatchCountedAfterTheWaitAndPouredThroughThePipe) {
    auto& said = s.world.create("Puzzle Text").add<engine::UiText>("wait");
    s.puzzle->puzzletext = &said;  // the scene shows none yet; the puzzle empties it
    add_cells({"Red", "Red", "Red"});
    // One frame is enough to begin the evaluation: the match is logged, animated and heard at
    // once, while the cells stay and the counter is still 0 until the wait is over.
    s.run_frames(1);
    EXPECT_EQ(s.log_count("we have a match"), 1u);
    EXPECT_TRUE(s.puzzle_animator->is_trigger_set("Match"));
    EXPECT_EQ(s.effects_played("hit"), 1);
    EXPECT_TRUE(s.puzzle->evaluating());
    EXPECT_FALSE(PlayerController::canshoot);
    EXPECT_EQ(s.puzzle->waiting_match(), "Red");
    EXPECT_EQ(s.puzzle->live_cells().size(), 3u);
    EXPECT_EQ(s.puzzle->counted(1), 0);

    // The end of the wait does several things together: it removes the cells, counts the match,
    // allows throwing again and starts the pipe. The combo text is left for the later step.
    s.run_seconds(wait);
    EXPECT_TRUE(s.puzzle->live_cells().empty());
    EXPECT_EQ(s.puzzle->counted(1), 1);
    EXPECT_EQ(s.puzzle->last_colour(), "Red");
    EXPECT_FALSE(s.puzzle->evaluating());
    EXPECT_TRUE(PlayerController::canshoot);
    EXPECT_EQ(s.puzzle->waiting_match(), "");
    EXPECT_EQ(said.text, "");
    engine::GameObject* pipe = s.puzzle->pipe();
    ASSERT_NE(pipe, nullptr);
    EXPECT_TRUE(pipe->active_self());
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(pipe->child(i)->get<engine::SpriteRenderer>()->color, PlayScene::pipe_red);
    EXPECT_EQ(text(1), "0/2");  // the text waits for the end of the pouring

    s.run_seconds(PlayScene::pipe_seconds + 0.1);
    EXPECT_EQ(s.pipe_pours, 1);
    EXPECT_FALSE(pipe->active_self());
    EXPECT_EQ(text(1), "1/2");
    EXPECT_FALSE(s.gm->level_complete());
}

TEST_F(Puzzle, EachColourPoursItsOwnPipeColourOnItsOwnCounter) {
    pour("Green");
    EXPECT_EQ(s.puzzle->pipe()->child(1)->get<engine::SpriteRenderer>()->color, PlayScene::pipe_green);
    pour("Blue");
    EXPECT_EQ(s.puzzle->pipe()->child(0)->get<engine::SpriteRenderer>()->color, PlayScene::pipe_blue);
    EXPECT_EQ(s.puzzle->counted(1), 0);
    EXPECT_EQ(s.puzzle->counted(2), 1);
    EXPECT_EQ(s.puzzle->counted(3), 1);
    EXPECT_EQ(s.pipe_pours, 2);
}

TEST_F(Puzzle, TwoDifferentColoursAreAMismatchAtOnce) {
    // A nonzero slot counter, so that the return to 0 after the mismatch can be seen.
    s.gm->counter = 2;
    add_cells({"Red", "Green"});
    s.run_frames(1);
    EXPECT_EQ(s.log_count("No Match"), 1u);
    EXPECT_EQ(s.gm->HeartCounter, 1);  // the heart rule ran
    ASSERT_EQ(s.shaker->shakes().size(), 1u);
    const engine::ShakeInstance& shake = s.shaker->shakes()[0];
    EXPECT_FLOAT_EQ(shake.magnitude, 25);
    EXPECT_FLOAT_EQ(shake.roughness, 0.5f);
    EXPECT_FLOAT_EQ(shake.fade_in, 0.3f);
    EXPECT_FLOAT_EQ(shake.fade_out, 0.3f);
    ASSERT_NE(s.puzzle->mismatch_effect(), nullptr);
    EXPECT_TRUE(s.puzzle->mismatch_effect()->is_playing());
    EXPECT_EQ(s.puzzle->mismatch_effect()->game_object().world_position(), PlayScene::puzzle_position);
    EXPECT_TRUE(s.puzzle_animator->is_trigger_set("Mismatch"));
    // A differing pair is cleared within the same frame and begins no evaluation, unlike a triple,
    // whose cells stay for the wait.
    EXPECT_TRUE(s.puzzle->live_cells().empty());
    EXPECT_EQ(s.gm->counter, 0);  // the next cell takes the first slot
    EXPECT_FALSE(s.puzzle->evaluating());
}

TEST_F(Puzzle, TwoAlikeWaitAndAThirdOfAnotherColourIsAMismatchCleanedUpAfterTheWait) {
    s.gm->counter = 3;
    add_cells({"Red", "Red"});
    // A pair of one colour is undecided, so half a second passes without a verdict and both cells
    // stay.
    s.run_seconds(0.5);
    EXPECT_EQ(s.log_count("No Match"), 0u);
    EXPECT_EQ(s.puzzle->live_cells().size(), 2u);

    s.add_cell("Green");
    s.run_frames(1);
    EXPECT_EQ(s.log_count("No Match"), 1u);
    EXPECT_EQ(s.log_count("we have a match"), 0u);
    EXPECT_EQ(s.gm->HeartCounter, 1);
    EXPECT_EQ(s.puzzle->live_cells().size(), 3u);  // they stay for the wait
    s.run_seconds(wait);
    EXPECT_TRUE(s.puzzle->live_cells().empty());
    EXPECT_EQ(s.gm->counter, 3);  // a triple leaves the slot counter to wrap by itself
    s.run_seconds(1);
    // The extra second would be long enough for a pouring, which shows that the mismatch neither
    // counts nor pours later on.
    for (int combo = 1; combo <= 3; ++combo) EXPECT_EQ(s.puzzle->counted(combo), 0);
    EXPECT_EQ(s.pipe_pours, 0);
}

// Cells judged in the order they came, three at a time, however many come
// together: each group of cells arrives in one frame, two frames after the
// group before (within an evaluation's wait).
struct ArrivalCase {
    const char* name;
    std::vector<std::string> groups;  // one letter a cell: R, G, B
    std::array<int, 3> counted;       // red, green, blue matches counted
    std::size_t mismatches;
    std::string left;  // the cells still waiting at the end
    friend void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }
};

class CellsInArrivalOrder : public Puzzle, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(CellsInArrivalOrder, AreJudgedThreeAtATime) {
    const ArrivalCase& c = GetParam();
    auto tag = [](char letter) { return letter == 'R' ? "Red" : letter == 'G' ? "Green" : "Blue"; };
    for (const std::string& group : c.groups) {
        for (char letter : group) s.add_cell(tag(letter));
        s.run_frames(2);
    }
    s.run_seconds(2.0);
    for (int combo = 1; combo <= 3; ++combo)
        EXPECT_EQ(s.puzzle->counted(combo), c.counted[static_cast<std::size_t>(combo - 1)]) << "combo " << combo;
    EXPECT_EQ(s.log_count("No Match"), c.mismatches);
    std::string left;
    for (engine::GameObject* cell : s.puzzle->live_cells()) left += cell->tag().substr(0, 1);
    EXPECT_EQ(left, c.left);
    EXPECT_FALSE(s.puzzle->evaluating());
    EXPECT_TRUE(PlayerController::canshoot);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellsInArrivalOrder,
                         ::testing::Values(ArrivalCase{"FourAlikeAtOnce", {"RRRR"}, {1, 0, 0}, 0, "R"},
                                           ArrivalCase{"SixAlikeAtOnce", {"RRRRRR"}, {2, 0, 0}, 0, ""},
                                           ArrivalCase{"AMatchThenAnAlikePairWaits", {"RRRGG"}, {1, 0, 0}, 0, "GG"},
                                           ArrivalCase{"AMatchThenAMismatchedPair", {"RRRGB"}, {1, 0, 0}, 1, ""},
                                           ArrivalCase{"AMismatchedTripleFirst", {"RGRR"}, {0, 0, 0}, 1, "R"},
                                           ArrivalCase{"AHitDuringTheWaitWaits", {"BBB", "R"}, {0, 0, 1}, 0, "R"},
                                           ArrivalCase{"AndBeginsTheNextMatch", {"BBB", "R", "RR"}, {1, 0, 1}, 0, ""},
                                           ArrivalCase{"TwoDuringTheWaitAreAPair", {"GGG", "RB"}, {0, 1, 0}, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Puzzle, ThrowingIsBlockedFromTheStartOfAnEvaluationToItsEnd) {
    add_cells({"Red", "Red", "Red"});
    s.run_frames(1);
    s.tap_lane(4);
    s.run_seconds(wait - 2 * PlayScene::frame);
    EXPECT_FALSE(PlayerController::canshoot);
    EXPECT_TRUE(s.made.empty());
    s.run_seconds(0.1);
    EXPECT_TRUE(PlayerController::canshoot);
}

TEST_F(Puzzle, InBombModeAMatchArmsABombAndCountsNothing) {
    // Bomb mode changes what a match leads to and not how it is found: the match is logged as
    // usual, but the hand gets a bomb, the pipe stays off and neither counter nor text moves.
    s.puzzle->bombmode = true;
    pour("Red");
    EXPECT_EQ(s.log_count("we have a match"), 1u);
    EXPECT_TRUE(PlayerController::ShootBomb);
    EXPECT_EQ(s.hand(), "Bomb");
    EXPECT_EQ(s.puzzle->counted(1), 0);
    EXPECT_FALSE(s.puzzle->pipe()->active_self());
    EXPECT_EQ(s.pipe_pours, 0);
    EXPECT_EQ(text(1), "0/2");
}

TEST_F(Puzzle, ALevelLoadRemovesWaitingCellsAndStartsTheCountersOver) {
    pour("Red");
    // A single cell cannot be judged yet, so it is still waiting when the load comes. The load has
    // to clear both this cell and the red match counted before.
    add_cells({"Green"});
    ASSERT_EQ(s.puzzle->counted(1), 1);
    s.tiles->LoadLevel_ByIndex();
    s.run_frames(1);
    EXPECT_TRUE(s.puzzle->live_cells().empty());
    EXPECT_EQ(s.puzzle->counted(1), 0);
    EXPECT_EQ(text(1), "0/2");
}

// Two matches judged one after the other: the second is counted at once
// but pours, and shows its count, after the first.
TEST_F(Puzzle, MatchesJudgedOneAfterAnotherPourOneAfterAnother) {
    add_cells({"Red", "Red", "Red", "Blue", "Blue", "Blue"});
    s.run_seconds(2 * wait + 0.1);
    EXPECT_EQ(s.puzzle->counted(1), 1);
    EXPECT_EQ(s.puzzle->counted(3), 1);
    engine::SpriteRenderer* bent = s.puzzle->pipe()->child(0)->get<engine::SpriteRenderer>();
    EXPECT_EQ(bent->color, PlayScene::pipe_red);
    s.run_seconds(PlayScene::pipe_seconds);
    EXPECT_EQ(text(1), "1/2");
    EXPECT_EQ(text(3), "0/1");
    EXPECT_TRUE(s.puzzle->pipe()->active_self());
    EXPECT_EQ(bent->color, PlayScene::pipe_blue);
    s.run_seconds(PlayScene::pipe_seconds);
    EXPECT_EQ(text(3), "1/1");
    EXPECT_FALSE(s.puzzle->pipe()->active_self());
}

// A level left during an evaluation (a pause, then another level chosen)
// counts nothing of it on the level that follows.
TEST_F(Puzzle, ALevelLoadDropsAnEvaluationUnderWay) {
    add_cells({"Red", "Red", "Red"});
    s.run_frames(1);
    ASSERT_TRUE(s.puzzle->evaluating());
    s.tiles->LoadLevel_ByIndex();
    EXPECT_FALSE(s.puzzle->evaluating());
    EXPECT_TRUE(PlayerController::canshoot);
    s.run_seconds(wait + PlayScene::pipe_seconds + 0.1);
    EXPECT_EQ(s.puzzle->counted(1), 0);
    EXPECT_EQ(s.pipe_pours, 0);
    EXPECT_EQ(text(1), "0/2");
}

// --- Texts

TEST_F(Puzzle, TheLevelSetUpShowsEveryCountAndBumpsEveryText) {
    // Three, none and one are asked for, so the middle text reads "0/0" and its parent is hidden.
    // Its animation state is left unchecked for that reason.
    PlayScene fresh({level_asking({3, 0, 1})});
    fresh.run_frames(1);
    const char* expected[] = {"0/3", "0/0", "0/1"};
    const bool shown[] = {true, false, true};  // a combo the level does not ask for is hidden
    for (int combo = 1; combo <= 3; ++combo) {
        engine::UiText* t = fresh.combo_text(combo);
        engine::Animator* bump = PlayScene::animator_of(t);
        EXPECT_EQ(t->text, expected[combo - 1]);
        EXPECT_EQ(t->game_object().parent()->active_self(), shown[combo - 1]);
        EXPECT_TRUE(!shown[combo - 1] || bump->is_in_state("Pop"));
    }
    // No frame runs after this load, so the triggers are read while still set. The hidden combo's
    // text gets its trigger too.
    fresh.tiles->LoadLevel_ByIndex();
    for (int combo = 1; combo <= 3; ++combo)
        EXPECT_TRUE(PlayScene::animator_of(fresh.combo_text(combo))->is_trigger_set("Combo_text_anim"));
}

// One green match is asked for and not poured, which keeps the level open. Red can then go past
// its three without a win clearing the counters.
struct ThreeReds : Puzzle {
    ThreeReds() : Puzzle(level_asking({3, 1, 0})) {}
};

TEST_F(ThreeReds, ACompletedComboShowsItsCountInTheCompletionStyleAndCountsOnSilently) {
    engine::Animator* bump = PlayScene::animator_of(s.combo_text(1));
    for (int n = 1; n <= 2; ++n) {
        pour("Red");
        EXPECT_EQ(text(1), std::to_string(n) + "/3");
        EXPECT_TRUE(bump->is_in_state("Pop"));
    }
    pour("Red");
    EXPECT_EQ(text(1), "3/3");
    EXPECT_TRUE(bump->is_in_state("Done"));
    EXPECT_EQ(s.combo_bottle(1)->color, PlayScene::complete_tint);
    EXPECT_EQ(s.combo_bottle(2)->color, engine::Color::white());

    // The fourth red match raises the counter to 4, but the text stays at "3/3" because the combo
    // was already complete before it.
    pour("Red");
    EXPECT_EQ(s.log_count("Combo1 is already complete (no count increase)"), 1u);
    EXPECT_EQ(text(1), "3/3");
    EXPECT_EQ(s.puzzle->counted(1), 4);  // no upper limit

    // Takes the completion tint off the bottle again, and leaves the counters and the level as
    // they are.
    s.puzzle->ResetComboBottleColor();
    EXPECT_EQ(s.combo_bottle(1)->color, engine::Color::white());
    EXPECT_FALSE(s.gm->level_complete());
}

TEST(PuzzleTexts, ResetColourSkipsATextWithNoPictureAbove) {
    PlayScene s({level_asking({1, 0, 0})});
    s.run_frames(1);
    // Move the red text out from under its bottle.
    s.combo_text(1)->game_object().set_parent(nullptr);
    s.puzzle->ResetComboBottleColor();
    EXPECT_EQ(s.combo_bottle(2)->color, engine::Color::white());
    s.puzzle->StopUpdatingCombotext(s.combo_text(1));  // no picture to tint: nothing happens
}

// --- The level-complete decision

struct GreenOnRedLevel : Puzzle {
    GreenOnRedLevel() : Puzzle(level_asking({1, 0, 0})) {}
};

TEST_F(GreenOnRedLevel, AGreenMatchCountsButTheLevelWaitsForRed) {
    // Green needs 0 matches, so it is complete from the start: its counter rises to 1 while its
    // text stays "0/0". The level depends on red, which is still at 0 of 1.
    pour("Green");
    EXPECT_EQ(s.puzzle->counted(2), 1);
    EXPECT_EQ(s.log_count("Combo2 is already complete (no count increase)"), 1u);
    EXPECT_EQ(text(2), "0/0");
    EXPECT_FALSE(s.gm->level_complete());
    pour("Red");
    EXPECT_TRUE(s.gm->level_complete());
    // Winning clears the counters, which is why they read 0 here after two counted matches.
    for (int combo = 1; combo <= 3; ++combo) EXPECT_EQ(s.puzzle->counted(combo), 0);
}

// Counters short with no target bottle left: the end of the pouring loses
// the level; a completing match with no bottle left still wins.
struct NoBottlesCase {
    const char* name;
    // The colour of the last triple. Red brings the level from one to both required matches, while
    // blue adds a count but leaves red short.
    std::string pour;
    // Whether the level is won. The test expects a game over in exactly the opposite case.
    bool complete;
};

class PouringWithNoBottles : public ::testing::TestWithParam<NoBottlesCase> {};

// With no target bottle left, the verdict falls at the end of the pouring, and a completed level
// is looked for before a loss. A red triple therefore wins although the loss condition holds as
// well.
TEST_P(PouringWithNoBottles, TheCompleteTestComesFirst) {
    PlayScene s({level_asking({1, 1, 0})});
    s.run_frames(1);
    s.add_cell("Green");
    s.add_cell("Green");
    s.add_cell("Green");
    // One second covers the wait and the pouring, so green is counted and settled before the flag
    // is set and cannot itself lose the level.
    s.run_seconds(1);
    s.gm->nobottles = true;  // the no-target-bottles rule has fired
    const std::string tag = GetParam().pour;
    for (int i = 0; i < 3; ++i) s.add_cell(tag);
    // Stops 0.1 second before the pouring ends, and the next run goes 0.1 second beyond it, which
    // brackets the moment of the decision.
    s.run_seconds(wait + PlayScene::pipe_seconds - 0.1);
    EXPECT_FALSE(s.gm->GameOver);  // not before the pouring ends
    EXPECT_FALSE(s.gm->level_complete());
    s.run_seconds(0.2);
    EXPECT_EQ(s.gm->level_complete(), GetParam().complete);
    EXPECT_EQ(s.gm->GameOver, !GetParam().complete);
}

// Each case's name becomes part of the test's name, so the two must differ.
INSTANTIATE_TEST_SUITE_P(Cases, PouringWithNoBottles,
                         ::testing::Values(NoBottlesCase{"Completing", "Red", true},
                                           NoBottlesCase{"StillShort", "Blue", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Puzzle, ATripleBeginningWithAComboStillShortDoesNotMarkTheLevelComplete) {
    // Required 2, 1, 1: red and green done, blue short.
    pour("Red");
    pour("Red");
    pour("Green");
    // A mixed triple is enough here, because the totals are checked when a triple begins, whatever
    // its verdict will be. Three of four are counted, so the near-finish flag is set and the
    // complete flag is not.
    add_cells({"Blue", "Blue", "Red"});
    s.run_frames(1);
    EXPECT_FALSE(s.puzzle->LevelComplete_);
    EXPECT_EQ(s.log_count("Pre Level Finish"), 1u);  // 4 required − 1 = 3 counted
    EXPECT_TRUE(s.puzzle->PreLevelFinish_);
}

TEST(PuzzleComplete, ATripleBegunWhileTheCompletingMatchPoursProtectsTheLevel) {
    PlayScene s({level_asking({1, 0, 0})});
    s.run_frames(1);
    for (int i = 0; i < 3; ++i) s.add_cell("Red");
    // Lands between the count and the end of the pouring: red is at 1 of 1, but the level has not
    // been declared complete yet.
    s.run_seconds(wait + 0.1);  // counted; the pipe pours
    // All three go in before a frame runs and so begin a triple. Its start finds the required
    // counts reached and sets LevelComplete_, which makes the game over below have no effect.
    for (const char* tag : {"Green", "Blue", "Red"}) s.add_cell(tag);
    s.run_frames(1);
    EXPECT_TRUE(s.puzzle->LevelComplete_);
    s.gm->SetGameOver();  // e.g. the end line: refused
    EXPECT_FALSE(s.gm->GameOver);
    s.run_seconds(1);
    EXPECT_EQ(s.log_count("Lvel is already complete do something"), 1u);
    EXPECT_TRUE(s.gm->level_complete());
}

// --- The walk-through: required 2 red, 1 green, none blue, with the
// mystery bottle on, played for the first time.

struct WalkThrough : Puzzle {
    WalkThrough() : Puzzle(mystery_level()) {}
    // Static because it supplies the base constructor's argument, before this object's own part
    // exists.
    static LevelPlan mystery_level() {
        LevelPlan level = level_asking({2, 1, 0});
        level.mystery = true;
        level.mystery_count = 2;
        return level;
    }
};

TEST_F(WalkThrough, TwoRedsAndAGreenCompleteTheLevelAtTheEndOfTheLastPouring) {
    add_cells({"Red", "Red", "Red"});
    // Nothing is counted at this point. The mystery bottle needs 3 - 2 = 1 counted and the near
    // finish 3 - 1 = 2, so the first triple sets off neither.
    s.run_frames(1);
    EXPECT_EQ(s.log_count("Pre Level Finish"), 0u);
    EXPECT_TRUE(s.mystery_bottles().empty());
    s.run_seconds(1);
    EXPECT_EQ(text(1), "1/2");
    EXPECT_FALSE(s.gm->level_complete());

    add_cells({"Green", "Green", "Green"});
    s.run_frames(1);
    ASSERT_EQ(s.mystery_bottles().size(), 1u);  // 1 counted = 3 required − 2
    EXPECT_EQ(s.log_count("Display Mystery bottle"), 1u);
    // Released above the field, over one of the level's open lanes.
    const engine::Vec3 released = s.mystery_bottles()[0]->world_position();
    EXPECT_FLOAT_EQ(released.y, PlayScene::mystery_release_y);
    EXPECT_TRUE(std::any_of(s.lanes.begin(), s.lanes.end(), [&](const engine::GameObject* lane) {
        return lane->active_in_hierarchy() && lane->world_position().x == released.x;
    }));
    // The bottle is a root object in the world, so removing it is a separate task from clearing
    // any parent.
    EXPECT_EQ(s.mystery_bottles()[0]->parent(), nullptr);
    EXPECT_TRUE(s.puzzle->DisplayMysteryBottle);
    s.run_seconds(1);
    EXPECT_EQ(text(2), "1/1");
    EXPECT_TRUE(PlayScene::animator_of(s.combo_text(2))->is_in_state("Done"));
    EXPECT_EQ(s.combo_bottle(2)->color, PlayScene::complete_tint);

    add_cells({"Red", "Red", "Red"});
    s.run_frames(1);
    EXPECT_EQ(s.log_count("Pre Level Finish"), 1u);  // 3 − 1 = 2 counted
    EXPECT_TRUE(s.puzzle->PreLevelFinish_);
    EXPECT_EQ(s.mystery_bottles().size(), 1u);
    s.run_seconds(wait + PlayScene::pipe_seconds - 0.1);
    EXPECT_FALSE(s.gm->level_complete());  // not at the match, at the end of its pouring
    s.run_seconds(0.2);
    EXPECT_EQ(text(1), "2/2");
    EXPECT_TRUE(s.gm->level_complete());
    EXPECT_TRUE(s.level_complete_panel->active_self());
    // The win resets counters and flags for the next level, while the result stays in the save
    // data checked below.
    for (int combo = 1; combo <= 3; ++combo) EXPECT_EQ(s.puzzle->counted(combo), 0);
    EXPECT_FALSE(s.puzzle->PreLevelFinish_);
    EXPECT_FALSE(s.puzzle->DisplayMysteryBottle);
    // Recorded: first completion with both hearts left.
    EXPECT_EQ(s.save->mysavedata.Levelunlocked, 1);
    ASSERT_TRUE(s.save->mysavedata.CurrentLevelStars.has_value());
    EXPECT_EQ(s.save->mysavedata.CurrentLevelStars->at(0), 3);
}

TEST_F(WalkThrough, NoMysteryBottleOnALevelCompletedBefore) {
    // The save marks the first level as completed with one star. The green triple then begins with
    // 1 counted, the same count that releases the bottle in the walk-through, so the save alone
    // makes the difference.
    s.save->mysavedata.Levelunlocked = 1;
    s.save->mysavedata.CurrentLevelStars = std::vector<std::int32_t>{1};
    pour("Red");
    pour("Green");
    EXPECT_TRUE(s.mystery_bottles().empty());
    EXPECT_EQ(s.log_count("Display Mystery bottle"), 0u);
}

TEST(PuzzleMystery, ReleasedOnceUntilTheFlagsAreReset) {
    LevelPlan level = level_asking({3, 2, 0});
    level.mystery = true;
    PlayScene s({level});
    s.run_frames(1);
    auto pour = [&](const char* tag) {
        for (int i = 0; i < 3; ++i) s.add_cell(tag);
        s.run_seconds(1);
    };
    pour("Red");
    pour("Red");
    pour("Red");
    EXPECT_TRUE(s.mystery_bottles().empty());
    // Blue is not asked for in this level. It is used to begin one more triple, since the third
    // red triple began with 2 counted and the release is tested only at a start.
    pour("Blue");  // begins with 3 counted of 5: the bottle comes out
    ASSERT_EQ(s.mystery_bottles().size(), 1u);
    const engine::GameObject* first = s.mystery_bottles()[0];
    // The reset removes the bottle, the counts and the flag that prevents a second release. Three
    // more reds and a blue then reach the same condition again.
    s.puzzle->ResetStats();
    s.run_frames(1);
    EXPECT_TRUE(s.mystery_bottles().empty());  // gone with the reset
    pour("Red");
    pour("Red");
    pour("Red");
    pour("Blue");  // 3 counted again, once the flag was cleared
    ASSERT_EQ(s.mystery_bottles().size(), 1u);
    EXPECT_NE(s.mystery_bottles()[0], first);
}

// A mystery bottle left standing goes with its level: on to the next one
// after a win, or the same level again after a loss.
class MysteryBottleLeft : public ::testing::TestWithParam<bool> {};

TEST_P(MysteryBottleLeft, GoesWithItsLevel) {
    const bool won = GetParam();
    LevelPlan level = level_asking({1, 1, 0});
    level.mystery = true;  // out with the first match
    PlayScene s({level, level_asking({1, 0, 0})});
    s.run_frames(1);
    for (int i = 0; i < 3; ++i) s.add_cell("Red");
    s.run_seconds(1);
    ASSERT_EQ(s.mystery_bottles().size(), 1u);
    if (won) {
        for (int i = 0; i < 3; ++i) s.add_cell("Green");
        s.run_seconds(1);
        ASSERT_TRUE(s.gm->level_complete());
        s.parts.next_button->click();
    } else {
        // Green is still missing at this point, so the level is open and the game over is
        // accepted.
        s.gm->SetGameOver();
        s.run_seconds(0.5);
        s.parts.game_over_retry_button->click();
    }
    s.run_seconds(0.5);
    // A win moves on to index 1 and a loss stays at index 0, so the bottle's removal is checked
    // for a new level and for a reload.
    EXPECT_EQ(s.tiles->currentLevel_toLoad, won ? 1 : 0);
    EXPECT_TRUE(s.mystery_bottles().empty());
}

// Runs the test once for each outcome.
INSTANTIATE_TEST_SUITE_P(After, MysteryBottleLeft, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AWin" : "ALoss"; });

// --- Thrown for real: taps, flights, cells, the pipe, the panel and the save.

TEST(PuzzleByTaps, ThreeRedHitsWinTheLevelWithThreeStarsInTheSave) {
    LevelPlan level;
    level.bottles = {"Red"};
    level.targets = {{"Red", 4, 1.0f}, {"Red", 4, 1.5f}, {"Red", 4, 2.0f}, {"Red", 4, 2.5f}};
    level.combos = {1, 0, 0};
    PlayScene s({level});
    s.run_frames(1);
    for (int i = 0; i < 3; ++i) {
        s.tap_lane(4);
        s.run_seconds(0.6);
    }
    s.run_seconds(2);
    EXPECT_EQ(s.log_count("we have a match"), 1u);
    EXPECT_TRUE(s.gm->level_complete());
    EXPECT_FALSE(s.gm->GameOver);
    EXPECT_EQ(s.save->mysavedata.Levelunlocked, 1);
    ASSERT_TRUE(s.save->mysavedata.CurrentLevelStars.has_value());
    EXPECT_EQ(s.save->mysavedata.CurrentLevelStars->at(0), 3);
    EXPECT_EQ(s.analytics.count("level_complete"), 1u);
}

}  // namespace
}  // namespace game::test
