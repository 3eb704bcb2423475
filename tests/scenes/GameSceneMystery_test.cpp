/*
 * Follows a mystery bottle from its release over the field to the reward it pays on the level
 * complete panel. The fixture opens a small test level, makes the bottle from the puzzle's own
 * template and counts the reward's entry and exit events. Two tests cover the bottle on the field:
 * collected by walking into its lane, or left until its time runs out. The other two set
 * HasMysterybottle by hand and win the level, so they reach the reward without a walk. Timing
 * carries most of the checks, with runs that stop just before and just after an expected change.
 */
#include <string_view>

#include "GameSceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "progress/MysteryBottle.h"
#include "progress/Savemanager.h"
#include "puzzle/MiniPuzzle.h"
#include "shooter/PlayerController.h"

namespace game::test {
namespace {

const std::filesystem::path test_levels = std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels";

// Level 1 of the test levels (lanes 3 to 5) with a mystery bottle released
// as the puzzle releases it.
class MysteryScene : public GameSceneFixture {
protected:
    void SetUp() override {
        open(test_levels, 0);
        // Red at every throw: the walks to and from the bottle make no
        // mismatch, which would leave this level too few bottles to win.
        world.find_first<PlayerController>()->isCycleBottle = false;
        gm().MysteryRewardEvent_entry.add([this] { ++entries; });
        gm().MysteryRewardEvent_exit.add([this] { ++exits; });
    }
    // The first test reads the lane with no frame in between, so it counts on the bottle having
    // its lane by the time this returns.
    engine::GameObject& release() {
        MiniPuzzle& puzzle = *world.find_first<MiniPuzzle>();
        engine::GameObject& made = world.instantiate(puzzle.MysteryBottleTemplate, {0, 0, 0});
        bottle = &made;
        return made;
    }
    // The lane (1..7) the bottle stands in.
    int lane_of_bottle() {
        // Lanes are matched by x alone, so the answer holds while the bottle is still falling.
        // With no match the result is 0, which fails the caller's lower bound of 3.
        for (int lane = 1; lane <= 7; ++lane)
            if (std::abs(world.find_by_name("Lane" + std::to_string(lane), true)->world_position().x -
                         bottle->world_position().x) < 1e-4f)
                return lane;
        return 0;
    }
    engine::GameObject& object(std::string_view name) { return *world.find_by_name(name, true); }
    // Sums the three currencies, so a grant in any one of them shows as a rise.
    std::int32_t wealth() {
        const SaveData& d = world.find_first<Savemanager>()->mysavedata;
        return d.Coins + d.ChickenCoins + d.RabitCoins;
    }

    // A handle rather than a pointer: it turns false once the bottle is destroyed, which is how
    // the tests tell a hidden bottle from one that is gone.
    engine::ObjectHandle bottle;
    int entries = 0, exits = 0;
};

TEST_F(MysteryScene, TheBottleDropsIntoAnOpenLaneAndTheCharacterWalkingThereCollectsIt) {
    release();
    const double released_at = world.time().time();
    const int lane = lane_of_bottle();
    EXPECT_GE(lane, 3);
    EXPECT_LE(lane, 5);
    // A bottle in lane 3 sends the character to 5; one in lane 4 or 5 sends it to 3.
    tap_lane(lane == 3 ? 5 : 3);  // out of its way while it falls
    run_seconds(1.6);
    ASSERT_TRUE(bottle);
    EXPECT_TRUE(bottle->active_self()) << "it waits on the floor";
    EXPECT_NEAR(bottle->world_position().y, -2.35f + 6.0f / 32, 1e-4f);
    EXPECT_FALSE(gm().HasMysterybottle);

    tap_lane(lane);
    run_seconds(0.5);
    // Collecting only hides the bottle; the object lives on until its time is over.
    ASSERT_TRUE(bottle);
    EXPECT_FALSE(bottle->active_self());
    EXPECT_TRUE(gm().HasMysterybottle);
    EXPECT_EQ(audio.count_effects("mysterybottle"), 1u);
    // Measured from the release, not from the pickup: about 2.1 s have passed, so this runs some
    // 2.8 s more to reach 4.9, and the next 0.2 s crosses the five-second mark.
    run_seconds(released_at + 4.9 - world.time().time());
    EXPECT_TRUE(bottle);
    run_seconds(0.2);
    EXPECT_FALSE(bottle) << "gone when its five seconds are over";
}

TEST_F(MysteryScene, UntouchedTheBottleIsGoneAfterFiveSecondsWithoutEffect) {
    shooter().game_object().set_world_position({-3, -2.35f, 0});  // far from every lane
    // Paused before the release, so none of the 6 s below may count towards the bottle's life.
    // After the resume, 4.8 s must leave it and 5.1 s must not.
    gm().OnClickPause();
    run(1);
    release();
    run_seconds(6);
    EXPECT_TRUE(bottle) << "a paused game keeps it";
    gm().OnClickUNPause();
    run_seconds(4.8);
    EXPECT_TRUE(bottle);
    run_seconds(0.3);
    EXPECT_FALSE(bottle);
    EXPECT_FALSE(gm().HasMysterybottle);
    EXPECT_EQ(audio.count_effects("mysterybottle"), 0u);
}

TEST_F(MysteryScene, TheCompletePanelOpensOneRewardPerBottleThenLetsThePlayerGoOn) {
    engine::Button& next = *object("Next Button").get<engine::Button>();
    engine::Button& mystery = *object("Mystery Bottle Button").get<engine::Button>();
    gm().HasMysterybottle = true;
    gm().SetLevelComplete();
    run(1);
    EXPECT_TRUE(mystery.game_object().active_self());
    EXPECT_FALSE(next.game_object().active_self());
    const std::int32_t before = wealth();

    // Times from this press: still no entry at 0.35 s, one by 0.45 s, and the exit with Next back
    // by 0.9 s.
    ASSERT_TRUE(mystery.click());
    run_seconds(0.2);
    EXPECT_FALSE(mystery.click()) << "one press opens it; a second one finds the button spent";
    run_seconds(0.15);
    EXPECT_EQ(entries, 0);
    run_seconds(0.1);
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(object("RewardPanel").active_in_hierarchy());
    EXPECT_GT(wealth(), before);
    run_seconds(0.45);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(next.game_object().active_self());
    EXPECT_FALSE(mystery.game_object().active_self());
    // A further second would expose a late second grant.
    run_seconds(1);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(world.log().count("Open mystery bottle"), 1u);

    ASSERT_TRUE(object("OK Button").get<engine::Button>()->click());
    ASSERT_TRUE(next.click());
    run(2);
    EXPECT_FALSE(object("RewardPanel").active_self());
    EXPECT_FALSE(gm().HasMysterybottle);
    gm().SetLevelComplete();  // the next level, won without a bottle
    run(1);
    EXPECT_TRUE(next.game_object().active_self());
    EXPECT_FALSE(mystery.game_object().active_self());
}

// The reward panel opens over the complete panel on a timed call; from the
// first frame it shows the balances after the grant, not those before it.
TEST_F(MysteryScene, TheRewardPanelShowsTheBalancesAfterTheGrantFromItsFirstFrame) {
    engine::GameObject& panel = object("RewardPanel");
    const auto shown_balances = [&] {
        return panel.find_child("Coins")->get<engine::UiText>()->text + " " +
               panel.find_child("Eggs")->get<engine::UiText>()->text + " " +
               panel.find_child("Carrots")->get<engine::UiText>()->text;
    };
    // Same order as the texts above: Eggs is compared with ChickenCoins and Carrots with
    // RabitCoins.
    const auto saved_balances = [&] {
        const SaveData& d = world.find_first<Savemanager>()->mysavedata;
        return std::to_string(d.Coins) + " " + std::to_string(d.ChickenCoins) + " " + std::to_string(d.RabitCoins);
    };
    for (int round = 0; round < 2; ++round) {  // the panel's first showing, and a later one
        gm().HasMysterybottle = true;
        gm().SetLevelComplete();
        run(1);
        ASSERT_TRUE(object("Mystery Bottle Button").get<engine::Button>()->click());
        // Stops on the first frame the panel is active, as later frames could hide a stale text.
        // The cap of 120 frames makes a panel that stays shut fail the assertion instead of
        // hanging the test.
        int frames = 0;
        while (!panel.active_self() && frames++ < 120) run(1);  // each frame drawn as it ends
        ASSERT_TRUE(panel.active_self()) << round;
        EXPECT_EQ(shown_balances(), saved_balances()) << "on the frame it opened, round " << round;
        // Next is hidden until the reward's exit, so it needs this time before it can be pressed.
        run_seconds(1);
        ASSERT_TRUE(object("OK Button").get<engine::Button>()->click());
        ASSERT_TRUE(object("Next Button").get<engine::Button>()->click());
        run(2);
    }
}

}  // namespace
}  // namespace game::test
