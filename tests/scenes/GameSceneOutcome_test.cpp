#include "GameSceneFixture.h"
#include "levels/LevelSelectionPanel.h"
#include "levels/TileManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "play/Death.h"
#include "play/PreEndline.h"
#include "progress/SaveFile.h"
#include "progress/Savemanager.h"
#include "puzzle/MiniPuzzle.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const fs::path test_levels = fs::path(BL_SOURCE_DIR) / "tests/scenes/levels";

// A player who has completed the first two test levels with three stars.
void write_save_with_two_levels_done(const fs::path& folder) {
    SaveData data;
    data.Levelunlocked = 2;
    data.CurrentLevelStars = std::vector<std::int32_t>{3, 3};
    data.IsUnlocked_Shopitem = std::vector<bool>{true, false};
    std::string error;
    fs::create_directories(folder);
    ASSERT_TRUE(write_save_file(folder / "Player.dat", data, false, error)) << error;
}

engine::Button* button(engine::World& world, const char* panel, const char* name) {
    engine::GameObject* p = world.find_by_name(panel, true);
    engine::GameObject* b = p ? p->find_child(name) : nullptr;
    return b ? b->get<engine::Button>() : nullptr;
}

struct Outcome : GameSceneFixture {
    void SetUp() override { data_folder = scratch / "data"; }
};

TEST_F(Outcome, ThreeRedsInARowWinTheLevelThroughThePipeWithStarsCoinsAndSave) {
    write_save_with_two_levels_done(data_folder);
    open(test_levels, 2);  // one lane of three reds, drifting down
    for (int i = 0; i < 3; ++i) {
        tap_lane(4);
        run_seconds(0.3);
    }
    // The third cell starts the evaluation; the pipe's pour ends the level.
    EXPECT_FALSE(gm().level_complete());
    run_seconds(1.0);
    EXPECT_EQ(world.log().count("we have a match"), 1u);
    ASSERT_TRUE(gm().level_complete());
    EXPECT_TRUE(world.find_by_name("LevelCompletePanel")->active_self());
    EXPECT_EQ(analytics.count("level_complete"), 1u);
    SaveData saved;
    std::string error;
    world.find_first<Savemanager>()->finish_saves();  // saves are written in the background
    ASSERT_EQ(read_save_file(data_folder / "Player.dat", saved, error), SaveFileRead::Loaded) << error;
    EXPECT_EQ(saved.Levelunlocked, 3);
    EXPECT_EQ(saved.CurrentLevelStars, (std::vector<std::int32_t>{3, 3, 3}));
    EXPECT_EQ(saved.Coins, 15);  // cant_use_hearts records 3 stars × 5 coins
}

TEST_F(Outcome, AFormationReachingTheEndLineLosesTheLevel) {
    open(test_levels, 2);
    run_seconds(1.7);  // the near-end zone first...
    EXPECT_TRUE(world.find_first<PreEndline>()->warning_shown());
    EXPECT_FALSE(gm().GameOver);
    run_seconds(0.8);  // ...then the line
    EXPECT_GE(world.log().count("Endline reached"), 1u);
    EXPECT_TRUE(gm().GameOver);
    EXPECT_EQ(vibration.count(), 1);  // the line's break feedback
}

TEST_F(Outcome, ThreeMismatchesInATwoHeartLevelLoseIt) {
    open(test_levels, 0);  // red and green in turn; reds in lane 3, greens in lane 4
    auto pair = [&](int red_lane, int green_lane) {
        tap_lane(red_lane);
        run_seconds(1.3);
        tap_lane(green_lane);
        run_seconds(1.3);
    };
    pair(3, 4);
    EXPECT_EQ(gm().HeartCounter, 1);
    EXPECT_FALSE(gm().GameOver);
    pair(3, 4);
    EXPECT_EQ(gm().HeartCounter, 0);
    EXPECT_FALSE(gm().GameOver);
    pair(5, 5);  // red, then the wildcard turns green
    EXPECT_TRUE(gm().GameOver);
    EXPECT_EQ(audio.count_effects("break"), 2u);  // the third mismatch is the loss, not a hurt
}

TEST_F(Outcome, RepeatedFailuresOfTheNewestLevelOfferTheSkip) {
    open(test_levels, 0);
    engine::GameObject* offer = world.find_by_name("SkipLevel", true);
    ASSERT_NE(offer, nullptr);
    for (int attempt = 1; attempt <= 4; ++attempt) {
        gm().SetGameOver();
        run_seconds(0.6);
        ASSERT_TRUE(world.find_by_name("GameOverPanel")) << attempt;
        EXPECT_EQ(offer->active_self(), attempt == 4) << attempt;  // three attempts first
        button(world, "GameOverPanel", "Retry Button")->click();
        run_seconds(0.6);
    }
}

// A player with exactly the price in coins may skip, and spends them all.
TEST_F(Outcome, ExactlyThePriceInCoinsPaysForTheSkip) {
    SaveData data;
    data.Coins = 30;
    data.IsUnlocked_Shopitem = std::vector<bool>{true, false};
    fs::create_directories(data_folder);
    std::string error;
    ASSERT_TRUE(write_save_file(data_folder / "Player.dat", data, false, error)) << error;
    open(test_levels, 0);
    for (int attempt = 1; attempt <= 4; ++attempt) {
        gm().SetGameOver();
        run_seconds(0.6);
        if (attempt < 4) button(world, "GameOverPanel", "Retry Button")->click();
        run_seconds(0.6);
    }
    ASSERT_TRUE(world.find_by_name("SkipLevel", true)->active_self());
    EXPECT_EQ(named<engine::UiText>("Skip Price")->text, "SKip Level with 30 Coins");
    engine::Button* skip = named<engine::Button>("Skip Button");
    ASSERT_TRUE(skip->interactable);
    skip->click();
    run_seconds(1);
    const SaveData& after = world.find_first<Savemanager>()->mysavedata;
    EXPECT_EQ(after.Coins, 0);
    EXPECT_EQ(after.LevelSkipCoinMultiplier, 1);
    EXPECT_EQ(after.Levelunlocked, 1) << "the level counts as passed";
}

// Going back to the level selection and choosing a level starts the count
// of failed attempts over: the offer needs the full run of failures again.
TEST_F(Outcome, ChoosingALevelFromTheSelectionStartsTheSkipCountOver) {
    open(test_levels, 0);
    engine::GameObject* offer = world.find_by_name("SkipLevel", true);
    ASSERT_NE(offer, nullptr);
    auto fail = [&] {
        gm().SetGameOver();
        run_seconds(0.6);
        ASSERT_TRUE(world.find_by_name("GameOverPanel"));
    };
    for (int attempt = 1; attempt <= 3; ++attempt) {
        fail();
        ASSERT_FALSE(offer->active_self()) << attempt;
        if (attempt < 3) {
            button(world, "GameOverPanel", "Retry Button")->click();
            run_seconds(0.6);
        }
    }
    ASSERT_TRUE(button(world, "GameOverPanel", "Levels Button")->click());
    run(1);
    ASSERT_TRUE(world.find_first<LevelSelectionPanel>(true)->level_buttons()[0]->get<engine::Button>()->click());
    run_seconds(0.6);
    for (int attempt = 1; attempt <= 4; ++attempt) {
        fail();
        EXPECT_EQ(offer->active_self(), attempt == 4) << attempt;  // three attempts first, again
        button(world, "GameOverPanel", "Retry Button")->click();
        run_seconds(0.6);
    }
}

}  // namespace
}  // namespace game::test
