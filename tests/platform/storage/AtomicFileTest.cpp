/*
 * Exercises whole-file writes and reads in real temporary folders, with pipes, folders, links,
 * numbered copies and dead processes' leftovers in the way. A write goes through a temporary file
 * named after its target plus ".tmp" and the process id, and the tests use that naming to plant
 * obstacles and leftovers. Reads, writes and kept copies return a bool and fill an error string,
 * so both the outcome and the wording are checked.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/storage/AtomicFile.h"
#include "tests/platform/storage/TestFolders.h"

namespace engine {
namespace {

using testing::read_text;
using testing::TempFolder;
using testing::write_text;

// The view points into `text`. A string made in the call's argument lives until the end of that
// full expression, which is long enough for the calls here, but the result must not be stored.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(AtomicFileTest, ReplacesTheWholeFileAndReadsItBack) {
    TempFolder folder;
    const std::filesystem::path file = folder / "data";
    std::string error;
    ASSERT_TRUE(write_file_atomically(file, bytes_of("a long first version"), true, error)) << error;
    // Shorter than the first text, so a write that went over the old bytes without cutting the
    // file would leave a tail behind.
    ASSERT_TRUE(write_file_atomically(file, bytes_of("short"), false, error)) << error;
    // Starts with bytes in it to show that a read replaces the contents instead of adding to them.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(read_whole_file(file, bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "short");
    // Only the file itself is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A pipe left under the temporary file's name is refused, not waited on,
// and the file it would replace stays as it was.
TEST(AtomicFileTest, APipeUnderTheTemporaryNameIsNotWaitedOn) {
    TempFolder folder;
    const std::filesystem::path file = folder / "data";
    write_text(file, "old");
    std::filesystem::path temp = file;
    // Must be the very name the writer picks in this process, or the pipe would not be in its way.
    temp += ".tmp" + std::to_string(::getpid());
    ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(write_file_atomically(file, bytes_of("new"), true, error));
    EXPECT_NE(error.find("named pipe"), std::string::npos) << error;
    EXPECT_EQ(read_text(file), "old");
}

TEST(AtomicFileTest, FailuresAreReportedNotThrown) {
    TempFolder folder;
    std::string error;
    // The leftover byte shows that a failed read empties the vector, so a caller cannot take old
    // bytes for the file's.
    std::vector<std::uint8_t> bytes{1};
    EXPECT_FALSE(read_whole_file(folder / "missing", bytes, error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find("missing"), std::string::npos);
    // A folder where the file should be: reading it fails on the first read.
    EXPECT_FALSE(read_whole_file(folder.path(), bytes, error));
    EXPECT_FALSE(write_file_atomically(folder.path(), bytes_of("x"), false, error));
    // The parent folders are missing, and the write fails rather than making them.
    EXPECT_FALSE(write_file_atomically(folder / "no" / "such" / "folder", bytes_of("x"), false, error));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

// Anything but a regular file is refused at once, naming what it is; a
// named pipe would otherwise hold the game at its first read for ever.
TEST(AtomicFileTest, RefusesWhatIsNotAFileWithoutWaitingOnIt) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder");
    // "nowhere" is never made, so the link leads to no file and gets a message of its own.
    std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");
    testing::write_text(folder / "big", std::string(100, 'x'));
    struct Case {
        std::filesystem::path path;
        // The largest size accepted, itself included: the 100-byte file is refused at 99 and read
        // at 100.
        std::uintmax_t limit;
        const char* said;
    };
    const Case cases[] = {
        {folder / "pipe", 1000, "it is a named pipe, not a file"},
        {folder / "folder", 1000, "it is a folder, not a file"},
        {"/dev/null", 1000, "it is a device, not a file"},
        {folder / "dangling", 1000, "it is a link to a file that does not exist"},
        {folder / "big", 99, "larger than 99 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::vector<std::uint8_t> bytes{1};
        std::string error;
        EXPECT_FALSE(read_whole_file(c.path, bytes, error, c.limit));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_TRUE(bytes.empty());
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(read_whole_file(folder / "big", bytes, error, 100)) << error;
}

TEST(AtomicFileTest, ALinkedFileIsReplacedWhereItLives) {
    TempFolder folder, elsewhere;
    write_text(elsewhere / "data", "old");
    std::filesystem::create_symlink(elsewhere / "data", folder / "link");
    // This link's target is relative, so it counts from the folder the link lies in, not from the
    // working directory. The chain runs from here to "link" and on to the file in the other
    // folder.
    std::filesystem::create_symlink("link", folder / "link to link");
    std::string error;
    // Renaming a temporary file onto a link would replace the link itself. The writer therefore
    // has to find the end of the chain first, which leaves both links standing and changes the
    // file they lead to.
    ASSERT_TRUE(write_file_atomically(folder / "link to link", bytes_of("new"), true, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link to link"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link"));
    EXPECT_EQ(read_text(elsewhere / "data"), "new");
    EXPECT_EQ(follow_links(folder / "link to link"), elsewhere / "data");
}

TEST(AtomicFileTest, KeptCopiesMoveUpAndTheOldestGoes) {
    TempFolder folder;
    const auto newest = folder / "copy";
    std::string error;
    // Existing copies shift up one place before the new one is written. After a, b and c the files
    // hold c, b and a; d then pushes a out, since three copies are kept in all.
    for (char c : std::string("abcd")) ASSERT_TRUE(keep_copy(newest, bytes_of(std::string(1, c)), 3, error)) << error;
    EXPECT_EQ(read_text(newest), "d");
    EXPECT_EQ(read_text(folder / "copy.1"), "c");
    EXPECT_EQ(read_text(folder / "copy.2"), "b");
    EXPECT_FALSE(std::filesystem::exists(folder / "copy.3"));

    // A copy that cannot be moved aside stops the keeping, and nothing is lost.
    std::filesystem::remove(folder / "copy.2");
    std::filesystem::create_directory(folder / "copy.2");
    // A folder with something in it can be neither removed by a plain remove nor replaced by
    // renaming a file onto it, so the shift is blocked at its oldest place. That must be noticed
    // before the newer copies move, or d and c would be lost or misplaced.
    write_text(folder / "copy.2" / "mine", "x");
    EXPECT_FALSE(keep_copy(newest, bytes_of("e"), 3, error));
    EXPECT_NE(error.find("copy.2"), std::string::npos) << error;
    EXPECT_EQ(read_text(newest), "d");
    EXPECT_EQ(read_text(folder / "copy.1"), "c");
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
    // _exit ends the child without running the exit handlers or flushing the buffers it shares
    // with the test. The wait that follows is needed too, because a process that has ended but was
    // not waited for still holds its id.
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    touch("Player.dat");
    touch("Player.dat.tmp" + std::to_string(dead));
    touch("Player.dat.tmp" + std::to_string(::getpid()));
    touch("Player.dat.tmpnotapid");
    touch("Other.dat.tmp" + std::to_string(dead));
    // Of the five files, one is both a leftover of Player.dat and marked with a dead process's id.
    // The others are the file itself, a live writer's temporary, a suffix that is no number, and
    // another file's leftover.
    EXPECT_EQ(remove_stale_temporaries(folder / "Player.dat"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / ("Player.dat.tmp" + std::to_string(dead))));
    EXPECT_TRUE(std::filesystem::exists(folder / ("Player.dat.tmp" + std::to_string(::getpid()))));
    EXPECT_TRUE(std::filesystem::exists(folder / "Player.dat.tmpnotapid"));
    EXPECT_TRUE(std::filesystem::exists(folder / ("Other.dat.tmp" + std::to_string(dead))));
    EXPECT_TRUE(std::filesystem::exists(folder / "Player.dat"));
}

// At start every file's leftovers go, not only the save's: a game killed
// while writing its settings, the remote settings' copy or a damaged
// file's copy leaves one each time.
TEST(AtomicFileTest, EveryFilesLeftoversInTheFolderGo) {
    testing::TempFolder folder;
    auto touch = [&](const std::string& name) { std::ofstream(folder / name) << "partial"; };
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string gone = ".tmp" + std::to_string(dead);
    for (const char* name : {"settings.json", "remote-settings.json", "settings.json.damaged", "Player.dat"})
        touch(name + gone);
    // Names close to the pattern that must stay: a live writer's file, no number, a number
    // followed by letters, nothing before ".tmp", and text after the number.
    const std::string kept[] = {"settings.json",
                                "settings.json.tmp" + std::to_string(::getpid()),
                                "notes.tmp",
                                "notes.tmp12ab",
                                gone,
                                "a.tmp" + std::to_string(dead) + ".txt"};
    for (const std::string& name : kept) touch(name);
    // A folder stays even when its name fits, so the count of 4 is made up of the four files
    // touched first.
    std::filesystem::create_directory(folder / ("backup" + gone));
    EXPECT_EQ(remove_stale_temporaries_in(folder.path()), 4);
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / ("backup" + gone)));
}

}  // namespace
}  // namespace engine
