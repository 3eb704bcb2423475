#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "levels/LevelFile.h"
#include "tests/support/TempFolder.h"
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/LevelRun.h"

namespace levelcheck {
namespace {

const std::filesystem::path source = BL_SOURCE_DIR;

class LevelCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.set_echo(false);
        assets.load(source / "assets", log);
        std::vector<std::string> errors;
        ASSERT_TRUE(load_base_content(source / "assets", assets, base, errors)) << errors.front();
        options.data_folder = scratch / "data";
    }

    std::optional<game::LevelSpec> load(const std::string& name) {
        const auto file = source / "tests/tools/levelcheck/levels" / name;
        std::ifstream in(file);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::string> errors;
        auto level = game::parse_level(text, name, 1, base.music, errors);
        EXPECT_TRUE(level) << (errors.empty() ? "" : errors.front());
        return level;
    }
    LevelVerdict check(const std::string& name) {
        const auto level = load(name);
        return level ? check_level(base, *level, options) : LevelVerdict{};
    }

    engine::Log log;
    game::Assets assets;
    game::GameContent base;
    test_support::TempFolder scratch{"levelcheck"};
    CheckOptions options;
};

TEST_F(LevelCheckTest, FindsTheShortestThreeStarLineAndReplaysIt) {
    const LevelVerdict v = check("three_reds.json");
    EXPECT_TRUE(v.problem.empty()) << v.problem;
    EXPECT_TRUE(v.three_stars);
    EXPECT_EQ(lanes_of(v.solution), "4 4 4");
    EXPECT_EQ(v.winning_first_moves, 1);
    EXPECT_EQ(v.progress, (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(std::isfinite(v.slack)) << "nothing drifts";
    EXPECT_GT(v.seconds, 0);
}

// The drift left when each target was hit: the top one had furthest to go,
// but the first one hit had the least time left, and that is the slack.
TEST_F(LevelCheckTest, MeasuresTheSlackOfAMovingFormation) {
    const LevelVerdict v = check("three_reds_moving.json");
    ASSERT_TRUE(v.three_stars) << v.problem;
    EXPECT_TRUE(std::isfinite(v.slack));
    // The lowest target starts 0.4 above the line's height of about -1.6 and
    // drifts at 0.06 a second: about 33 s, less the first throw's flight.
    EXPECT_GT(v.slack, 25);
    EXPECT_LT(v.slack, 34);
}

// A green at the foot of the only lane must be hit, and its cell mismatches
// the reds that follow: two stars at best, or a loss where no mismatch is
// allowed. Both fail with the line that came nearest.
TEST_F(LevelCheckTest, FailsALevelThatCannotGiveThreeStars) {
    struct Case {
        const char* file;
        int best_stars;
        const char* says;
    };
    for (const Case c : {Case{"green_in_the_way.json", 2, "best 2 stars in "},
                         Case{"green_in_the_way_no_mismatch.json", 0, "it cannot be won at all"}}) {
        SCOPED_TRACE(c.file);
        const LevelVerdict v = check(c.file);
        EXPECT_FALSE(v.three_stars);
        EXPECT_EQ(v.best_stars, c.best_stars);
        EXPECT_NE(v.problem.find("cannot be won with 3 stars"), std::string::npos) << v.problem;
        EXPECT_NE(v.problem.find(c.says), std::string::npos) << v.problem;
        EXPECT_NE(v.problem.find("shortest near-miss: "), std::string::npos) << v.problem;
        EXPECT_GT(v.near.line.length, 0);
    }
}

// The replay that confirms a line takes it only when it wins with 3 stars
// again: a line that wins with 2 is no confirmation.
TEST_F(LevelCheckTest, TheReplayConfirmsOnlyAThreeStarWin) {
    struct Case {
        const char* file;
        bool confirmed;
    };
    for (const Case c : {Case{"three_reds.json", true}, Case{"green_in_the_way.json", false}}) {
        SCOPED_TRACE(c.file);
        const LevelVerdict found = check(c.file);
        LevelVerdict again;
        again.solution = c.confirmed ? found.solution : found.best_line;
        ASSERT_GT(again.solution.length, 0) << "a winning line to replay";
        EXPECT_EQ(replay_line(base, *load(c.file), options, again), c.confirmed);
        EXPECT_EQ(again.progress.size(), static_cast<std::size_t>(again.solution.length));
    }
}

// From every point of the line each wrong throw there (and on a two-heart
// level a second one after it) is played, and a win must still follow.
TEST_F(LevelCheckTest, ProvesALevelForgivesTheWrongThrowsItsHeartsAllow) {
    struct Case {
        const char* file;
        int mistakes;
        bool forgiving;
    };
    for (const Case c : {Case{"pair_tight.json", 1, false}, Case{"pair_spare.json", 1, true},
                         Case{"pair_spare_two_hearts.json", 2, true}, Case{"pair_tight_no_mismatch.json", 0, true}}) {
        SCOPED_TRACE(c.file);
        const LevelVerdict v = check(c.file);
        ASSERT_TRUE(v.three_stars) << v.problem;
        EXPECT_TRUE(v.problem.empty()) << "forgiveness alone does not fail a level: " << v.problem;
        EXPECT_EQ(v.mistakes_allowed, c.mistakes);
        EXPECT_EQ(v.forgiving, c.forgiving) << v.unforgiving;
        EXPECT_EQ(v.unforgiving.find("not forgiving: after "), c.forgiving ? std::string::npos : 0u) << v.unforgiving;
        if (c.mistakes > 0) {
            EXPECT_GT(v.wrong_positions, 0);
        }
    }
}

// A red hit, then a green mismatching it: two reds are left for the red
// combo. The game ends the level at once; with the ending off the rule only
// notes it and the level plays on, for the proof's searches.
TEST_F(LevelCheckTest, TheLostCauseEndingCanBeSwitchedOffForTheSearch) {
    const auto level = load("pair_tight.json");
    ASSERT_TRUE(level);
    for (const bool ends : {true, false}) {
        SCOPED_TRACE(ends ? "ending on" : "ending off");
        LevelRun run(base, *level, options.data_folder);
        ASSERT_TRUE(run.ready());
        run.set_lost_cause_ending(ends);
        ASSERT_EQ(run.play(0, 3), Standing::InPlay);
        EXPECT_FALSE(run.lost_cause());
        EXPECT_EQ(run.play(0, 5), ends ? Standing::Lost : Standing::InPlay);
        EXPECT_TRUE(run.lost_cause());
        EXPECT_EQ(run.ending(), ends ? "lost: not enough red bottles left for the red combo" : "still in play");
    }
}

// After every wrong throw along the winning line, wherever the rule ends
// the level no win may follow with the rule off. On the tight pair a
// mismatch leaves too few of a colour at once; the spare pair has room for
// one, and the rule only ends lines the search tries after it.
TEST_F(LevelCheckTest, ProvesTheLostCauseRuleCallsNoWinnablePositionLost) {
    options.lost_cause_proof = true;
    struct Case {
        const char* file;
        bool rule_fires;
    };
    for (const Case c :
         {Case{"pair_tight.json", true}, Case{"pair_spare.json", false}, Case{"three_reds.json", false}}) {
        SCOPED_TRACE(c.file);
        const LevelVerdict v = check(c.file);
        EXPECT_TRUE(v.problem.empty()) << v.problem;
        EXPECT_TRUE(v.lost_causes_proven);
        EXPECT_TRUE(v.lost_cause_fault.empty()) << v.lost_cause_fault;
        EXPECT_EQ(v.lost_causes_unsettled, 0);
        EXPECT_EQ(v.lost_causes > 0, c.rule_fires) << v.lost_causes;
    }
}

// A level too long for the shortest search is won by any line the search
// finds, played again from a fresh game to confirm it.
TEST_F(LevelCheckTest, FallsBackToAnyWinningLineWhenTheShortestSearchGrowsTooLong) {
    options.shortest_budget = 5;
    const LevelVerdict v = check("pair_spare_two_hearts.json");
    EXPECT_TRUE(v.problem.empty()) << v.problem;
    EXPECT_TRUE(v.any_line);
    EXPECT_TRUE(v.three_stars);
    EXPECT_GE(v.solution.length, 6);
    EXPECT_EQ(v.winning_first_moves, 0) << "counted for the shortest line only";
    EXPECT_TRUE(v.forgiving) << v.unforgiving;
}

TEST(Difficulty, CountsChoicesThrowsAndTightDrift) {
    EXPECT_DOUBLE_EQ(difficulty_of({1, 1, 1}, {1, 1, 1}, INFINITY), 0.75);
    // Four lanes to hit, one of them right: two bits. A miss (no lane hits) is no choice.
    EXPECT_DOUBLE_EQ(difficulty_of({4, 0, 1}, {1, 0, 1}, INFINITY), 2 + 0.75);
    EXPECT_DOUBLE_EQ(difficulty_of({1}, {1}, 10), 0.25 + 2);
    EXPECT_DOUBLE_EQ(difficulty_of({1}, {1}, 30), 0.25);
}

}  // namespace
}  // namespace levelcheck
