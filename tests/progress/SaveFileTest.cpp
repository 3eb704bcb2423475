/*
 * Runs the save-file functions against real files in a temporary folder. Records come from
 * record_number, called again with the same number to build the value to compare with, and since
 * Coins holds that number, a loaded record tells which one it should be. Raw or broken content is
 * planted through write_bytes, past the save code, and file_bytes fetches what is on disk. The
 * last test forks a child that saves without pause, kills it, and lets the parent judge what is
 * left.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <random>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "progress/SaveDataStream.h"
#include "progress/SaveFile.h"
#include "tests/progress/TempFolder.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Record number k of a sequence whose lists change length with k, so a
// record torn between two writes could not pass for any record.
SaveData record_number(std::int32_t k) {
    SaveData data;
    data.Coins = k;
    data.RabitCoins = k * 3;
    // Levels run from 0 to 49 and the rating list has one entry for each, so its length follows
    // this line. Record 12 has 12 levels rated 0, 1, 2, 3, 0 and so on, and 12 % 7 + 1 = 6 owned
    // characters; record 0 has an empty rating list and one character.
    data.Levelunlocked = k % 50;
    data.CurrentLevelStars.emplace();
    for (std::int32_t i = 0; i < data.Levelunlocked; ++i) data.CurrentLevelStars->push_back((k + i) % 4);
    data.IsUnlocked_Shopitem = std::vector<bool>(static_cast<std::size_t>(k % 7 + 1), true);
    return data;
}

void write_bytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes file_bytes(const std::filesystem::path& path) {
    Bytes bytes;
    std::string error;
    // EXPECT, not ASSERT: the ASSERT macros return without a value, which a function returning
    // Bytes cannot do.
    EXPECT_TRUE(engine::read_whole_file(path, bytes, error)) << error;
    return bytes;
}

TEST(SaveFile, WritesExactlyTheStreamAndReadsItBack) {
    TempFolder folder;
    const auto path = folder / "Player.dat";
    write_bytes(path, Bytes(5000, 0xAB));  // an older, longer file
    std::string error;
    ASSERT_TRUE(write_save_file(path, record_number(12), true, error)) << error;

    Bytes expected;
    ASSERT_TRUE(encode_save_data(record_number(12), expected, error));
    EXPECT_EQ(file_bytes(path), expected) << "no bytes of the older file remain";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file is left";

    SaveData read;
    EXPECT_EQ(read_save_file(path, read, error), SaveFileRead::Loaded) << error;
    EXPECT_EQ(read, record_number(12));
}

TEST(SaveFile, TellsMissingDamagedAndUnreadableApart) {
    TempFolder folder;
    SaveData read = record_number(3);
    std::string error;
    EXPECT_EQ(read_save_file(folder / "Player.dat", read, error), SaveFileRead::Missing);

    write_bytes(folder / "Empty.dat", {});
    EXPECT_EQ(read_save_file(folder / "Empty.dat", read, error), SaveFileRead::Damaged);
    EXPECT_EQ(error, "empty stream");

    Bytes torn;
    ASSERT_TRUE(encode_save_data(record_number(20), torn, error));
    torn.resize(torn.size() / 2);
    write_bytes(folder / "Torn.dat", torn);
    EXPECT_EQ(read_save_file(folder / "Torn.dat", read, error), SaveFileRead::Damaged);
    EXPECT_NE(error.find("stream ends early"), std::string::npos) << error;

    // A whole record with bytes after its end is the player's progress: it
    // loads (and is kept), it is not called damaged.
    Bytes longer;
    ASSERT_TRUE(encode_save_data(record_number(21), longer, error));
    longer.insert(longer.end(), {'j', 'u', 'n', 'k'});
    write_bytes(folder / "Longer.dat", longer);
    EXPECT_EQ(read_save_file(folder / "Longer.dat", read, error), SaveFileRead::Loaded) << error;
    EXPECT_EQ(read, record_number(21));
    // The load above replaced the record, so it is put back for the check that the folder read
    // changes nothing.
    read = record_number(3);

    // A directory under the file's name exists but cannot be read as a file, which sets Unreadable
    // apart from Missing.
    std::filesystem::create_directory(folder / "Folder.dat");
    EXPECT_EQ(read_save_file(folder / "Folder.dat", read, error), SaveFileRead::Unreadable);
    EXPECT_EQ(read, record_number(3)) << "a failed read leaves the record alone";
}

TEST(SaveFile, KeepsADamagedFileAside) {
    TempFolder folder;
    const auto path = folder / "Player.dat";
    std::string error;
    EXPECT_EQ(damaged_copy_path(path), folder / "Player.dat.damaged");

    EXPECT_EQ(keep_damaged_save_file(path, error), DamagedCopy::NothingToKeep) << "no file: " << error;
    write_bytes(path, {});
    EXPECT_EQ(keep_damaged_save_file(path, error), DamagedCopy::NothingToKeep) << error;
    EXPECT_FALSE(std::filesystem::exists(damaged_copy_path(path))) << "an empty file holds nothing to keep";

    const Bytes damaged = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x13};
    write_bytes(path, damaged);
    ASSERT_EQ(keep_damaged_save_file(path, error), DamagedCopy::Kept) << error;
    ASSERT_TRUE(write_save_file(path, SaveData{}, true, error)) << error;
    EXPECT_EQ(file_bytes(damaged_copy_path(path)), damaged);
}

// A child process saves record after record and is killed at a random
// moment, again and again. After each kill the file must load, with the
// last record saved or the one being saved, never anything else.
TEST(SaveFile, AKilledSaveLeavesTheOldOrTheNewRecord) {
    TempFolder folder;
    const auto path = folder / "Player.dat";
    std::string error;
    ASSERT_TRUE(write_save_file(path, record_number(0), true, error)) << error;
    std::mt19937 random(12345);
    std::int32_t last = 0;
    int interrupted = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string child_error;
            // Numbers go on from the last record read, so Coins only grows over the rounds. The
            // loop ends by the kill or by _exit, so the child never returns into the test code it
            // shares with the parent.
            for (std::int32_t k = last + 1;; ++k) {
                if (!write_save_file(path, record_number(k), round % 2 == 0, child_error)) ::_exit(3);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A failed save ends the child with _exit(3), which is no signal, so it shows here instead
        // of passing as a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own";
        ++interrupted;

        SaveData read;
        ASSERT_EQ(read_save_file(path, read, error), SaveFileRead::Loaded) << "round " << round << ": " << error;
        // Coins is enough to rebuild the whole expected record, so this one comparison checks the
        // other fields and both lists too.
        ASSERT_EQ(read, record_number(read.Coins)) << "round " << round << ": a record no save wrote";
        // Equal is allowed: a kill before the round's first save is finished leaves the record of
        // the round before.
        ASSERT_GE(read.Coins, last) << "round " << round << ": an older record came back";
        last = read.Coins;
    }
    EXPECT_EQ(interrupted, 40);
    EXPECT_GT(last, 40) << "the child saved too little to show anything";
}

}  // namespace
}  // namespace game
