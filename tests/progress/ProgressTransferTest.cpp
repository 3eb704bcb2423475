/*
 * Tests moving progress in and out of the game: reset, import, export, and the choice of a
 * documents folder to offer. The tests work on real files in temporary folders, and small helpers
 * write a record, read back its coins or compare raw bytes. Coins serve as the label that tells
 * which save ended up in which file. The rule behind the file tests is that a refused operation
 * changes nothing, and a replaced save survives as a copy.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "progress/ProgressTransfer.h"
#include "progress/SaveFile.h"
#include "tests/platform/storage/TestFolders.h"
#include "tests/progress/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Env = engine::testing::ScopedEnv;

SaveData record_with(int coins) {
    SaveData data;
    data.Coins = coins;
    data.Levelunlocked = 2;
    return data;
}

// A failed ASSERT leaves only this helper; the test that called it goes on and fails at its later
// checks.
void write(const fs::path& path, const SaveData& data) {
    std::string error;
    ASSERT_TRUE(write_save_file(path, data, false, error)) << error;
}

// A file that does not load marks the test as failed but still returns the coins of the local
// record, so the caller continues.
int coins_in(const fs::path& path) {
    SaveData data;
    std::string error;
    EXPECT_EQ(read_save_file(path, data, error), SaveFileRead::Loaded) << path << ": " << error;
    return data.Coins;
}

// Reads without any decoding, so even a damaged save can be compared. A missing file gives an
// empty string.
std::string bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ProgressTransfer, AResetKeepsEachOldSaveAsANumberedCopy) {
    const TempFolder folder("reset");
    const fs::path save = folder / "Player.dat";
    std::string error;
    // Starts as the opposite of the expected answer, so the check shows that the call really set
    // it.
    bool kept = true;
    EXPECT_TRUE(reset_progress(save, kept, error)) << error;
    EXPECT_FALSE(kept) << "no save, no copy";

    write(save, record_with(10));
    ASSERT_TRUE(reset_progress(save, kept, error)) << error;
    EXPECT_TRUE(kept);
    EXPECT_FALSE(fs::exists(save)) << "the next start is a first start";
    // The second reset must move the first copy along instead of replacing it: 20 takes the usual
    // copy name and 10 ends up under ".1".
    write(save, record_with(20));
    ASSERT_TRUE(reset_progress(save, kept, error)) << error;
    EXPECT_EQ(coins_in(previous_copy_path(save)), 20);
    EXPECT_EQ(coins_in(folder / "Player.dat.previous.1"), 10);
}

TEST(ProgressTransfer, OnlyAFileThatLoadsIsImportedAndTheOldSaveIsKept) {
    const TempFolder folder("import");
    const fs::path save = folder / "Player.dat";
    write(save, record_with(7));
    const std::string before = bytes_of(save);
    // The unnamed stream closes at the end of the statement, so the text is on file before the
    // import reads it.
    std::ofstream(folder / "garbage.dat") << "not a save at all";
    std::ofstream(folder / "empty.dat");
    fs::create_directory(folder / "a folder.dat");
    // Four ways to fail: wrong content, no content, not a file, and not there. Each must be
    // refused before the old save is copied, hence no previous copy either.
    for (const char* bad : {"garbage.dat", "empty.dat", "a folder.dat", "missing.dat"}) {
        std::string error;
        bool kept = true;
        EXPECT_FALSE(import_progress(folder / bad, save, false, kept, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_FALSE(kept) << bad;
        EXPECT_EQ(bytes_of(save), before) << bad << " must not touch the save";
        EXPECT_FALSE(fs::exists(previous_copy_path(save))) << bad;
    }

    const fs::path other = folder / "other.dat";
    write(other, record_with(99));
    std::string error;
    bool kept = false;
    ASSERT_TRUE(import_progress(other, save, false, kept, error)) << error;
    EXPECT_TRUE(kept);
    EXPECT_EQ(coins_in(save), 99);
    // Byte for byte the save with 7 coins, so the copy is the old file itself and not a newly
    // written record.
    EXPECT_EQ(bytes_of(previous_copy_path(save)), before);
}

TEST(ProgressTransfer, ExportWritesASaveThatLoadsAndRefusesOneThatDoesNot) {
    const TempFolder folder("export");
    const fs::path save = folder / "Player.dat";
    const fs::path target = folder / "out" / "Bottle Lanes progress.dat";
    // Made in advance, so the refusals below come from the save and not from a missing target
    // folder.
    fs::create_directory(folder / "out");
    std::string error;
    EXPECT_FALSE(export_progress(save, target, false, error)) << "nothing to export";
    // Now the save exists but does not load; export has to read it first and must not pass the
    // damage on.
    std::ofstream(save) << "damaged";
    EXPECT_FALSE(export_progress(save, target, false, error));
    EXPECT_FALSE(fs::exists(target));

    write(save, record_with(42));
    ASSERT_TRUE(export_progress(save, target, false, error)) << error;
    EXPECT_EQ(bytes_of(target), bytes_of(save)) << "an exported file is a save file";
}

TEST(ProgressTransfer, TheDocumentsFolderIsTheOneTheDesktopNames) {
    const TempFolder home("home");
    // The environment and files are changed step by step between calls, so documents_folder() must
    // look at them afresh each time. Unsetting XDG_CONFIG_HOME keeps the settings of the machine
    // running the test out of it.
    Env home_env("HOME", home.path().string());
    Env config("XDG_CONFIG_HOME", std::nullopt);
    Env documents("XDG_DOCUMENTS_DIR", std::nullopt);
    EXPECT_EQ(documents_folder(), home.path()) << "no Documents: the home folder";
    fs::create_directory(home / "Documents");
    EXPECT_EQ(documents_folder(), home / "Documents");
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                   << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                   << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    // The entry in the file wins over the existing Documents folder, with $HOME replaced, even
    // though Dokumente was never created.
    EXPECT_EQ(documents_folder(), home / "Dokumente");
    // The environment variable wins over the file. These objects end in reverse order, so the
    // later ones on the same variable are undone first.
    Env named("XDG_DOCUMENTS_DIR", "/srv/papers");
    EXPECT_EQ(documents_folder(), fs::path("/srv/papers"));
    Env no_home("HOME", std::nullopt);
    // A relative path is not accepted, and with HOME unset there is nothing to fall back on, so
    // the result is an empty path.
    Env relative("XDG_DOCUMENTS_DIR", "relative/papers");
    EXPECT_EQ(documents_folder(), fs::path()) << "without a home there is no folder to offer";
}

}  // namespace
}  // namespace game
