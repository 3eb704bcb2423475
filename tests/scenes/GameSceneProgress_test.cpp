/*
 * Runs the whole game scene against a save file on disk and checks what the player finds on the
 * level selection. Each test opens the scene at a level index, with -1 for the level selection,
 * then steps it by frames or seconds. Saves are written in the background, so finish_saves() has
 * to come before a look at Player.dat.
 */
#include <fstream>

#include "GameSceneFixture.h"
#include "levels/LevelSelectionPanel.h"
#include "levels/TileManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "progress/SaveFile.h"
#include "progress/Savemanager.h"

namespace game::test {
namespace {

// Gives null when there is no panel or the index is past its last button. The index must be zero
// or more, and callers that dereference the result at once rely on the level being there.
engine::GameObject* level_button(engine::World& world, int index) {
    auto* panel = world.find_first<LevelSelectionPanel>(true);
    return panel && index < static_cast<int>(panel->level_buttons().size()) ? panel->level_buttons()[index].get()
                                                                            : nullptr;
}

TEST_F(GameSceneFixture, TheGameOpensOnTheLevelSelectionAndAButtonPlaysItsLevel) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", -1);
    engine::GameObject* screen = world.find_by_name("LevelSelectScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(gm().input);  // lanes wait while the screen is up
    // First start: no file yet, one info line, and a file written.
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Info, "There is an issue with the savedata serialization: "),
              1u);
    world.find_first<Savemanager>()->finish_saves();
    EXPECT_TRUE(std::filesystem::exists(data_folder / "Player.dat"));
    // No lock object means the level is open: on a first start index 0 is open and index 1 is not.
    EXPECT_EQ(LevelSelectionPanel::lock_of(*level_button(world, 0)), nullptr);
    EXPECT_NE(LevelSelectionPanel::lock_of(*level_button(world, 1)), nullptr);

    level_button(world, 0)->get<engine::Button>()->click();
    run(2);
    EXPECT_FALSE(screen->active_self());
    EXPECT_TRUE(gm().input);
    // The index counts from 0 and the object's name from 1, so button 0 loads index 0 and brings
    // up "Level 1".
    EXPECT_EQ(world.find_first<TileManager>()->currentLevel_toLoad, 0);
    EXPECT_TRUE(world.find_by_name("Level 1"));
}

// An empty save file holds nothing to keep aside: the log says so, rather
// than naming a copy that was never made, and a fresh save replaces it.
TEST_F(GameSceneFixture, AnEmptySaveFileIsSaidToBeEmptyNotKeptAside) {
    // The process id in the name keeps runs that overlap out of each other's folder; remove_all
    // clears what an earlier run with the same id left there. All of this comes before open(),
    // since the scene reads the save as it starts.
    data_folder = std::filesystem::temp_directory_path() / ("bl-empty-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data_folder);
    std::filesystem::create_directories(data_folder);
    const std::filesystem::path file = data_folder / "Player.dat";
    // The temporary stream creates the file with no bytes in it and closes it at the end of the
    // statement.
    std::ofstream{file};
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", -1);
    // A missing file logs this message as Info, as the first test checks; an empty one logs it as
    // an Error.
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Error, "There is an issue with the savedata serialization"),
              1u);
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Info, "The damaged save is kept as"), 0u);
    EXPECT_TRUE(world.log().contains("The save file " + file.string() + " is empty; a fresh save is written over it"));
    EXPECT_FALSE(std::filesystem::exists(damaged_copy_path(file)));
    world.find_first<Savemanager>()->finish_saves();
    SaveData saved;
    std::string error;
    EXPECT_EQ(read_save_file(file, saved, error), SaveFileRead::Loaded) << error;
}

TEST_F(GameSceneFixture, ACompletedLevelIsKeptInTheSaveAndShownAfterARestart) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", 0);
    gm().SetLevelComplete();  // two_hearts, no mismatch: three stars
    run(2);
    EXPECT_EQ(world.log().count("first time unlocked level"), 1u);
    SaveData saved;
    std::string error;
    world.find_first<Savemanager>()->finish_saves();  // saves are written in the background
    ASSERT_EQ(read_save_file(data_folder / "Player.dat", saved, error), SaveFileRead::Loaded) << error;
    EXPECT_EQ(saved.Levelunlocked, 1);
    // An absent list falls back to an empty one, which differs from {3}, so the check fails
    // instead of reading an optional without a value.
    EXPECT_EQ(saved.CurrentLevelStars.value_or(std::vector<std::int32_t>{}), std::vector<std::int32_t>{3});
    EXPECT_EQ(saved.Coins, 30);  // 3 stars × 10 coins
    run_seconds(2.5);            // the panel counts them up
    EXPECT_EQ(world.find_by_name("CoinText", true)->get<engine::UiText>()->text, "30");

    // The game starts again on the level selection with level 1 done and 2 open.
    content.first_level = -1;
    // Loading the scene again in the same world stands in for a restart. The save manager, buttons
    // and texts are looked up anew after it, not kept from before.
    world.load_scene_now(game_scene);
    run(1);
    EXPECT_EQ(world.find_first<Savemanager>()->mysavedata.Coins, 30);
    EXPECT_EQ(LevelSelectionPanel::lock_of(*level_button(world, 1)), nullptr);
    EXPECT_NE(LevelSelectionPanel::lock_of(*level_button(world, 2)), nullptr);
    engine::GameObject* stars = LevelSelectionPanel::star_holder_of(*level_button(world, 0));
    ASSERT_NE(stars, nullptr);
    int shown = 0;
    for (auto* star : stars->children()) shown += star->active_self();
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(world.find_by_name("TotalCoinText", true)->get<engine::UiText>()->text, "30");
    EXPECT_EQ(world.find_by_name("StarText", true)->get<engine::UiText>()->text, "3/180");
}

}  // namespace
}  // namespace game::test
