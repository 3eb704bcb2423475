#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/storage/AtomicFile.h"
#include "tests/platform/storage/TestFolders.h"

namespace engine {
namespace {

using testing::TempFolder;

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(AtomicFileTest, ReplacesTheWholeFileAndReadsItBack) {
    TempFolder folder;
    const std::filesystem::path file = folder / "data";
    std::string error;
    ASSERT_TRUE(write_file_atomically(file, bytes_of("a long first version"), true, error)) << error;
    ASSERT_TRUE(write_file_atomically(file, bytes_of("short"), false, error)) << error;
    std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(read_whole_file(file, bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "short");
    // Only the file itself is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(AtomicFileTest, FailuresAreReportedNotThrown) {
    TempFolder folder;
    std::string error;
    std::vector<std::uint8_t> bytes{1};
    EXPECT_FALSE(read_whole_file(folder / "missing", bytes, error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find("missing"), std::string::npos);
    // A folder where the file should be: reading it fails on the first read.
    EXPECT_FALSE(read_whole_file(folder.path(), bytes, error));
    EXPECT_FALSE(write_file_atomically(folder.path(), bytes_of("x"), false, error));
    EXPECT_FALSE(write_file_atomically(folder / "no" / "such" / "folder", bytes_of("x"), false, error));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AtomicFileTest, LeftoversOfDeadWritersGoAndThoseOfLiveOnesStay) {
    testing::TempFolder folder;
    auto touch = [&](const std::string& name) { std::ofstream(folder / name) << "partial"; };
    // A child that has exited stands for a game killed in the middle of a save.
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    touch("Player.dat");
    touch("Player.dat.tmp" + std::to_string(dead));
    touch("Player.dat.tmp" + std::to_string(::getpid()));
    touch("Player.dat.tmpnotapid");
    touch("Other.dat.tmp" + std::to_string(dead));
    EXPECT_EQ(remove_stale_temporaries(folder / "Player.dat"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / ("Player.dat.tmp" + std::to_string(dead))));
    EXPECT_TRUE(std::filesystem::exists(folder / ("Player.dat.tmp" + std::to_string(::getpid()))));
    EXPECT_TRUE(std::filesystem::exists(folder / "Player.dat.tmpnotapid"));
    EXPECT_TRUE(std::filesystem::exists(folder / ("Other.dat.tmp" + std::to_string(dead))));
    EXPECT_TRUE(std::filesystem::exists(folder / "Player.dat"));
}

}  // namespace
}  // namespace engine
