#include <vector>

#include "GameSceneFixture.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/ui/UiText.h"
#include "progress/SaveFile.h"
#include "progress/Savemanager.h"
#include "puzzle/MiniPuzzle.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// One red combo; reds in lanes 3 and 5 ("Red 1".."Red 3", "Red 4".."Red 6"),
// greens in lane 4 ("Green 1".."Green 3"); two hearts, 10 coins a star.
const fs::path ending_levels = fs::path(BL_SOURCE_DIR) / "tests/scenes/ending_levels";

struct Hit {
    const char* target;
    const char* colour;  // of the thrown bottle
};

class Endings : public GameSceneFixture {
protected:
    void open_level() { open(ending_levels, 0); }

    engine::GameObject* target(const char* name) {
        engine::GameObject* level = world.find_by_name("Level 1", true);
        return level && level->child(0) ? level->child(0)->find_child(name) : nullptr;
    }

    // The shooter's own bottle of `colour`, thrown from just below the
    // target, so the real contact decides; no lane slide or cooldown in the
    // way of the timing a case needs.
    void throw_at(const Hit& hit) {
        engine::GameObject* t = target(hit.target);
        ASSERT_NE(t, nullptr) << hit.target;
        const BottleTemplate* bottle = nullptr;
        for (const BottleTemplate& b : shooter().shootable)
            if (b.tag == hit.colour) bottle = &b;
        ASSERT_NE(bottle, nullptr) << hit.colour;
        const engine::Vec3 at = t->world_position();
        engine::GameObject& thrown = world.instantiate(bottle->recipe, {at.x, at.y - 0.4f, 0});
        thrown.get<engine::Rigidbody2D>()->set_velocity({0, shooter().speed});
    }
    void hit_in_turn(const std::vector<Hit>& hits) {
        for (const Hit& h : hits) {
            throw_at(h);
            run(6);
            ASSERT_FALSE(target(h.target)->active_self()) << h.target << " was not hit";
        }
    }
    void leave_only(const std::vector<Hit>& kept) {
        for (engine::GameObject* t : world.find_by_name("Level 1", true)->child(0)->children()) {
            bool keep = false;
            for (const Hit& h : kept) keep = keep || t->name() == h.target;
            if (!keep) t->set_active(false);
        }
    }
    MiniPuzzle& puzzle() { return *world.find_first<MiniPuzzle>(); }
    bool shown(const char* panel) {
        engine::GameObject* p = world.find_by_name(panel, true);
        return p && p->active_self();
    }
};

// --- The last target goes: the cells it leaves decide the level, and it
// always ends one way or the other.

struct LastTargetCase {
    const char* name;
    std::vector<Hit> last_hits;  // every target left, hit in this order
    bool lost;
    // Fewer than three reds left end the level as soon as they are all that
    // is left, before any is hit.
    Gamemanager::LossReason reason = Gamemanager::LossReason::ComboOutOfReach;
};

class LastTarget : public Endings, public ::testing::WithParamInterface<LastTargetCase> {};

TEST_P(LastTarget, LeavesTheLevelWonOrLostNeverStuck) {
    const LastTargetCase& c = GetParam();
    open_level();
    leave_only(c.last_hits);
    hit_in_turn(c.last_hits);
    run_seconds(1.5);  // an evaluation, its pipe and the game-over panel's wait
    EXPECT_EQ(analytics.count("game_over"), c.lost ? 1u : 0u);
    EXPECT_EQ(gm().loss_reason(), c.lost ? c.reason : Gamemanager::LossReason::None);
    EXPECT_EQ(gm().GameOver, c.lost);
    EXPECT_EQ(gm().level_complete(), !c.lost);
    EXPECT_EQ(shown("GameOverPanel"), c.lost);
    EXPECT_EQ(shown("LevelCompletePanel"), !c.lost);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, LastTarget,
    ::testing::Values(
        LastTargetCase{"NoCell", {}, true, Gamemanager::LossReason::NoTargets},
        // Its hit comes in the physics step, before the rules look.
        LastTargetCase{"OneCell", {{"Red 1", "Red"}}, true, Gamemanager::LossReason::NoTargets},
        // The pair waits for a third cell that no target can bring.
        LastTargetCase{"TwoAlike", {{"Red 1", "Red"}, {"Red 2", "Red"}}, true},
        LastTargetCase{"TwoDifferent", {{"Red 1", "Red"}, {"Green 1", "Green"}}, true},
        LastTargetCase{"ThreeAlikeCompleteTheCombo", {{"Red 1", "Red"}, {"Red 2", "Red"}, {"Red 3", "Red"}}, false},
        LastTargetCase{"ThreeNotAlike", {{"Red 1", "Red"}, {"Red 2", "Red"}, {"Green 1", "Green"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A mismatch while the winning pipe pours, with no heart left.

class WinningPour : public Endings {
protected:
    // Two mismatches use up both hearts; three reds win the red combo; while
    // its pipe pours, the last two targets make a mismatching pair.
    void mismatch_during_the_winning_pour() {
        open_level();
        hit_in_turn({{"Red 4", "Red"}, {"Green 1", "Green"}, {"Red 5", "Red"}, {"Green 2", "Green"}});
        ASSERT_EQ(gm().HeartCounter, 0);
        hit_in_turn({{"Red 1", "Red"}, {"Red 2", "Red"}, {"Red 3", "Red"}});
        for (int frame = 0; frame < 60 && !puzzle().pipe()->active_self(); ++frame) run(1);
        ASSERT_TRUE(puzzle().pipe()->active_self());
        ASSERT_TRUE(puzzle().combos_complete());
        throw_at({"Red 6", "Red"});
        throw_at({"Green 3", "Green"});
        run(6);
        ASSERT_EQ(world.log().count("No Match"), 3u);
        ASSERT_TRUE(puzzle().pipe()->active_self()) << "the pair came after the pour";
        run_seconds(1.0);
    }
};

TEST_F(WinningPour, AMismatchWithNoHeartLeftDoesNotLoseTheWonLevel) {
    mismatch_during_the_winning_pour();
    EXPECT_TRUE(gm().level_complete());
    EXPECT_FALSE(gm().GameOver);
    EXPECT_TRUE(shown("LevelCompletePanel"));
    EXPECT_FALSE(shown("GameOverPanel"));
    EXPECT_EQ(analytics.count("game_over"), 0u);
    EXPECT_EQ(analytics.count("level_complete"), 1u);
}

TEST_F(WinningPour, TheWonLevelRecordsAndPaysOneStar) {
    mismatch_during_the_winning_pour();
    EXPECT_EQ(gm().HeartCounter, -1);
    EXPECT_EQ(gm().completion_stars(), 1);
    SaveData saved;
    std::string error;
    world.find_first<Savemanager>()->finish_saves();  // saves are written in the background
    ASSERT_EQ(read_save_file(data_folder / "Player.dat", saved, error), SaveFileRead::Loaded) << error;
    EXPECT_EQ(saved.CurrentLevelStars, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(saved.Coins, 10);  // one star × 10 coins
    run_seconds(2);              // the panel counts them up
    EXPECT_EQ(world.find_by_name("CoinText", true)->get<engine::UiText>()->text, "10");
}

}  // namespace
}  // namespace game::test
