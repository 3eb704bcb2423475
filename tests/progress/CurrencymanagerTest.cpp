/*
 * Tests the coin side of progress: paid level skips, the star total, mystery rewards, currency
 * grants, and whether the save survives a killed process. The tests build a ProgressScene on a
 * temporary folder, set balances through record(), call the currency manager, and compare the
 * record, the UI texts and the file. on_disk() writes the pending save and finishes it before
 * reading, so it shows what the end of a frame would leave. The last test instead forks children
 * that play on one shared folder, and reads the file only after each child has ended.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "platform/core/Random.h"
#include "tests/progress/ProgressScene.h"

namespace game::test {
namespace {

// The price is 30 times one more than LevelSkipCoinMultiplier: 30 at 0, 120 at 3. The four skips
// cost 300 together, so 700 of the 1000 coins remain.
TEST(Currencymanager, SkipPriceGrowsWithEverySkipPaid) {
    // Declared before the scene, so it is destroyed after it and the scene's shutdown still has
    // its folder.
    TempFolder folder;
    ProgressScene scene(folder.path());
    scene.record().Coins = 1000;
    std::int32_t coins = 1000;
    for (std::int32_t price : {30, 60, 90, 120}) {
        SCOPED_TRACE(price);
        scene.cm->CheckCoinsForSkipLevel();
        EXPECT_EQ(scene.skip_text->text, "SKip Level with " + std::to_string(price) + " Coins");
        // Writes the bare price into the same text as the offer above, so the offer has to be
        // checked before this call.
        scene.cm->LevelSkipCoins();
        EXPECT_EQ(scene.skip_text->text, std::to_string(price));
        ASSERT_TRUE(scene.cm->UseCoinsToSkipLevel());
        coins -= price;
        EXPECT_EQ(scene.record().Coins, coins);
        EXPECT_EQ(scene.on_disk().Coins, coins);
    }
    EXPECT_EQ(scene.record().LevelSkipCoinMultiplier, 4);
    ASSERT_EQ(scene.analytics.events().size(), 4u);
    EXPECT_EQ(scene.analytics.events()[0].name, "level_skip");
    EXPECT_EQ(scene.analytics.events()[0].level, 0) << "the skip event counts levels from 0";
}

// Having the price is enough; one coin short is not.
TEST(Currencymanager, TheOfferTakesABalanceOfThePriceOrMore) {
    TempFolder folder;
    ProgressScene scene(folder.path());
    scene.record().Coins = 29;
    scene.cm->CheckCoinsForSkipLevel();
    EXPECT_EQ(scene.skip_text->text, "You need more coins to skip");
    EXPECT_FALSE(scene.skip_button->interactable);
    EXPECT_FALSE(scene.cm->UseCoinsToSkipLevel()) << "refused, not overdrawn";
    EXPECT_EQ(scene.record().Coins, 29);
    EXPECT_EQ(scene.record().LevelSkipCoinMultiplier, 0);
    EXPECT_TRUE(scene.analytics.events().empty());

    // The refused skip left the multiplier at 0, so the price is still 30. Setting the record
    // refreshes nothing by itself; the text and button change only when the check runs again.
    scene.record().Coins = 30;
    scene.cm->CheckCoinsForSkipLevel();
    EXPECT_EQ(scene.skip_text->text, "SKip Level with 30 Coins");
    EXPECT_TRUE(scene.skip_button->interactable);
    EXPECT_TRUE(scene.cm->UseCoinsToSkipLevel());
    EXPECT_EQ(scene.record().Coins, 0) << "the last coin may go on the skip";
    EXPECT_EQ(scene.record().LevelSkipCoinMultiplier, 1);
}

TEST(Currencymanager, StarTotalIsOutOfOneHundredAndEighty) {
    TempFolder folder;
    SaveData three_done;
    // Three levels done, with one star entry for each: 3 + 1 + 0 = 4. The 180 does not follow the
    // scene, which builds ten levels.
    three_done.Levelunlocked = 3;
    three_done.CurrentLevelStars = std::vector<std::int32_t>{3, 1, 0};
    ProgressScene scene(folder.path(), {.configured = three_done});
    scene.cm->ShowTotalStars();
    EXPECT_EQ(scene.star_text->text, "4/180");
    scene.cm->ShowTotalStars();
    EXPECT_EQ(scene.star_text->text, "4/180") << "the running sum starts from 0 each time";
}

// A seed whose first draw from 1 to 10 is r.
std::uint32_t seed_drawing(int r) {
    // The search has no upper limit, so r must lie from 1 to 10; range() leaves out its upper end,
    // and another r would loop forever.
    for (std::uint32_t seed = 1;; ++seed)
        if (engine::Random(seed).range(1, 11) == r) return seed;
}

TEST(Currencymanager, EveryMysteryDrawShowsItsDisplayAndGrantsItsReward) {
    struct Grant {
        int display;
        std::int32_t coins, eggs, carrots;
    };
    // The row index is the number drawn, so row 0 is only a filler. Draws 6 to 10 share display 6
    // but grant different things: 7 gives one egg, 8 gives 300 coins.
    const Grant table[11] = {{},           {1, 50, 0, 0}, {2, 100, 0, 0}, {3, 10, 0, 0}, {4, 0, 5, 0}, {5, 0, 0, 1},
                             {6, 0, 0, 5}, {6, 0, 1, 0},  {6, 300, 0, 0}, {6, 60, 0, 0}, {6, 20, 0, 0}};
    for (int r = 1; r <= 10; ++r) {
        SCOPED_TRACE(r);
        TempFolder folder;
        ProgressScene scene(folder.path());
        // Draws that grant no coins must still turn this into "0", which shows that the text was
        // rewritten.
        scene.total_coin_text->text = "stale";
        // Seeded right before the call, because the seed fixes only the first draw after it.
        scene.world.random().seed(seed_drawing(r));
        scene.cm->RandomMysteryReward();
        const Grant& g = table[r];
        EXPECT_TRUE(scene.world.log().contains(std::to_string(r)));
        for (int d = 0; d < static_cast<int>(scene.rewards.size()); ++d)
            EXPECT_EQ(scene.rewards[static_cast<std::size_t>(d)]->active_self(), d == g.display) << "display " << d;
        const SaveData saved = scene.on_disk();
        EXPECT_EQ(saved.Coins, g.coins);
        EXPECT_EQ(saved.ChickenCoins, g.eggs);
        EXPECT_EQ(saved.RabitCoins, g.carrots);
        EXPECT_EQ(scene.total_coin_text->text, std::to_string(g.coins)) << "the coin text is refreshed";
        // The display says what was given, the shared surprise too.
        const std::string said =
            scene.rewards[static_cast<std::size_t>(g.display)]->find_child("Text")->get<engine::UiText>()->text;
        // Each row grants a single currency, so the sum is simply its amount. Draw 4 reads "+5
        // eggs", draw 5 "+1 carrot" without the plural s.
        const std::int32_t amount = g.coins + g.eggs + g.carrots;
        const char* unit = g.coins ? " coin" : g.eggs ? " egg" : " carrot";
        EXPECT_EQ(said, "+" + std::to_string(amount) + unit + (amount == 1 ? "" : "s"));
    }
}

TEST(Currencymanager, GrantsSaveAndStopAtTheEndOfTheRange) {
    TempFolder folder;
    ProgressScene scene(folder.path());
    scene.cm->BuyCurrrency(25);
    EXPECT_TRUE(scene.world.log().contains("Currency 25 Bought"));
    scene.cm->BuyEgg(2);
    scene.cm->BuyCarrot(3);
    const SaveData saved = scene.on_disk();
    EXPECT_EQ(saved.Coins, 25);
    EXPECT_EQ(saved.ChickenCoins, 2);
    EXPECT_EQ(saved.RabitCoins, 3);
    // Only 10 below the limit, so adding 300 has to stop at the maximum instead of wrapping to a
    // negative balance.
    scene.record().Coins = std::numeric_limits<std::int32_t>::max() - 10;
    scene.cm->BuyCurrrency(300);
    EXPECT_EQ(scene.record().Coins, std::numeric_limits<std::int32_t>::max());
}

TEST(Currencymanager, PaidSkipCountsTheNewestLevelAndGoesOn) {
    TempFolder folder;
    ProgressScene scene(folder.path());
    scene.record().Coins = 100;
    // Set by hand so that the check below proves the skip cleared it.
    scene.gm->GameOver = true;
    EXPECT_TRUE(scene.cm->skip_level_and_go_on());
    EXPECT_EQ(scene.record().Levelunlocked, 1);
    EXPECT_EQ(scene.record().CurrentLevelStars, std::vector<std::int32_t>{0});
    EXPECT_FALSE(scene.gm->GameOver);
    EXPECT_EQ(scene.on_disk().Coins, 70);

    // One skip is already paid, so the next costs 60 and 10 coins are refused; the level count
    // must not move.
    scene.record().Coins = 10;
    EXPECT_FALSE(scene.cm->skip_level_and_go_on());
    EXPECT_EQ(scene.record().Levelunlocked, 1);
}

// A game killed at any moment of its level completions and purchases
// leaves a save that loads and keeps the record's rules. Each frame pays
// two coins besides the level awards (all even), so a save written in the
// middle of a frame would show as an odd balance.
TEST(Savemanager, KilledAtRandomMomentsAlwaysLeavesASaveThatLoads) {
    TempFolder folder;
    { ProgressScene first(folder.path()); }  // a sound file to begin with
    // The fixed seed repeats the same waits in each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 pick(20240601);
    std::int32_t completed = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves its loop, so it cannot return into the test runner; only SIGKILL
        // ends it.
        if (child == 0) {
            ProgressScene scene(folder.path());
            for (int i = 0;; ++i) {
                scene.gm->HeartCounter = i % 3;
                // Even i completes the newest level, odd i replays the one before it, so both new
                // entries and changed ones get saved. Each child carries on from the record the
                // previous one left.
                scene.sm->AddStar(scene.record().Levelunlocked - (i % 2), 1 + i % 3);
                scene.cm->BuyCurrrency(1);
                scene.cm->BuyCurrrency(1);
                scene.world.tick(1.0 / 60.0);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(pick));
        ::kill(child, SIGKILL);
        // Waiting for the child's end before reading the file means that it can no longer be
        // writing, and it leaves no zombie process.
        int status = 0;
        ::waitpid(child, &status, 0);
        SaveData read;
        std::string error;
        ASSERT_EQ(read_save_file(folder / "Player.dat", read, error), SaveFileRead::Loaded)
            << "round " << round << ": " << error;
        ASSERT_EQ(invariant_problem(read), std::nullopt) << "round " << round;
        ASSERT_EQ(read.Coins % 2, 0) << "round " << round << ": a save from the middle of a frame";
        completed = read.Levelunlocked;
    }
    EXPECT_GT(completed, 0) << "the children got as far as completing levels";
}

}  // namespace
}  // namespace game::test
