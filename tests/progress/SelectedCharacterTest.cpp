/*
 * Checks which character index selected_character returns, writing one save into a fresh folder
 * for each case and then trying a folder without a save, a file that is no save and an empty path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "progress/SaveFile.h"
#include "progress/SelectedCharacter.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

// The menu shows the save's selected character only where the save holds
// one the player owns; anything else is the first character.
TEST(SelectedCharacter, IsTheSavesOwnedSelectionOrElseTheFirst) {
    // The index is held to the shop's size as well as to the ownership list: the calls pass 3
    // characters, so index 3 falls back to 0 although the save marks a fourth as owned.
    const struct {
        const char* what;
        std::int32_t selected;
        std::optional<std::vector<bool>> owned;
        std::size_t shown;
    } cases[] = {
        {"an owned character", 2, std::vector<bool>{true, false, true}, 2},
        {"one not owned", 1, std::vector<bool>{true, false, true}, 0},
        {"one past the shop's characters", 3, std::vector<bool>{true, true, true, true}, 0},
        {"a negative index", -1, std::vector<bool>{true, true}, 0},
        {"no ownership list", 1, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        test_support::TempFolder folder;
        SaveData save;
        save.LastSelecteditemIndex = c.selected;
        save.IsUnlocked_Shopitem = c.owned;
        std::string error;
        ASSERT_TRUE(write_save_file(folder / "Player.dat", save, false, error)) << error;
        EXPECT_EQ(selected_character(folder, 3), c.shown) << c.what;
    }
    test_support::TempFolder empty;
    EXPECT_EQ(selected_character(empty, 3), 0u) << "no save yet";
    // The folder had no Player.dat until here, so the call above met a missing file.
    std::ofstream(empty / "Player.dat") << "not a save";
    EXPECT_EQ(selected_character(empty, 3), 0u) << "a damaged save";
    EXPECT_EQ(selected_character({}, 3), 0u) << "no data folder";
}

}  // namespace
}  // namespace game
