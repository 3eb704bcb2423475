// Checks the save format against a real .NET binary formatter (Mono): the
// peer program in peer/ is compiled into an assembly named Assembly-CSharp,
// as the game's was, and run both ways. Where Mono is not installed the
// whole binary says so and exits 77, which ctest counts as skipped.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "progress/SaveDataStream.h"
#include "progress/SaveFile.h"
#include "tests/progress/TempFolder.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An exit code of -1 means that the program gave none: the pipe or the fork failed, or a signal
// ended the child. Real exit codes are never negative.
struct RunResult {
    int exit_code = -1;
    std::string output;  // stdout and stderr together
};

// Runs argv[0], looked up on PATH, with its output and errors sent into one pipe, and waits for it
// to end. The pipe is read to its end before the wait, because a child with more output than the
// pipe holds would otherwise block while the parent waits for it. A program that cannot be started
// gives 127. `argv` must not be empty.
RunResult run(const std::vector<std::string>& argv) {
    RunResult result;
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        ::dup2(pipe_fds[1], STDERR_FILENO);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        // The pointers refer to the strings in `argv`, which stay alive until the exec replaces
        // the process. execvp needs the closing null pointer.
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    char buffer[4096];
    ssize_t n = 0;
    // The read reports the end only when no write end is open, which is why the parent closes its
    // own copy first.
    while ((n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    // The test for child > 0 matters: after a failed fork the value is -1, and waitpid would take
    // that as any child.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    return result;
}

// Looks for an executable file in each folder of PATH. Empty entries are skipped, and an unset
// PATH finds nothing.
bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Both are needed: mcs compiles the peer and mono runs it.
bool mono_installed() {
    return on_path("mono") && on_path("mcs");
}

// Keeps an absent list ("null") apart from an empty one ("-"), a difference the save format has to
// preserve. Otherwise the values are joined with commas, as in "0,3,2". The same form serves for
// the peer's arguments and for its expected listing.
std::string list_argument(const std::optional<std::vector<std::int32_t>>& list) {
    if (!list) return "null";
    if (list->empty()) return "-";
    std::string text;
    for (std::int32_t v : *list) text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

// As above, with flags written as 1 and 0, so true, false gives "1,0".
std::string list_argument(const std::optional<std::vector<bool>>& list) {
    if (!list) return "null";
    if (list->empty()) return "-";
    std::string text;
    for (bool v : *list) text += std::string(text.empty() ? "" : ",") + (v ? "1" : "0");
    return text;
}

// What the peer prints for `data` after reading it.
std::string peer_listing(const SaveData& d) {
    // Compared as a whole with the peer's output, so the order of fields, the names and the line
    // ends have to agree with what the peer prints.
    return "Coins=" + std::to_string(d.Coins) + "\nRabitCoins=" + std::to_string(d.RabitCoins) +
           "\nChickenCoins=" + std::to_string(d.ChickenCoins) + "\nStars=" + std::to_string(d.Stars) +
           "\ncurrentLevelPanel=" + std::to_string(d.currentLevelPanel) +
           "\nLevelunlocked=" + std::to_string(d.Levelunlocked) +
           "\nLastSelecteditemIndex=" + std::to_string(d.LastSelecteditemIndex) +
           "\nLevelSkipCoinMultiplier=" + std::to_string(d.LevelSkipCoinMultiplier) +
           "\nCurrentLevelStars=" + list_argument(d.CurrentLevelStars) +
           "\nIsUnlocked_Shopitem=" + list_argument(d.IsUnlocked_Shopitem) + "\n";
}

SaveData with_lists(std::size_t levels, std::size_t characters) {
    // Both lists are present but empty here, so the loops below can push into them.
    SaveData data{
        250, 3, 4, 0, 2, static_cast<std::int32_t>(levels), 1, 2, std::vector<std::int32_t>(), std::vector<bool>()};
    // The stars run 0, 3, 2, 1 and repeat, so neighbours differ. The flags below are set at 0, 1,
    // 4, 7 and so on: five characters give 1,1,0,0,1. A list read in the wrong order or shifted by
    // one would show.
    for (std::size_t i = 0; i < levels; ++i) data.CurrentLevelStars->push_back(static_cast<std::int32_t>((i * 7) % 4));
    for (std::size_t i = 0; i < characters; ++i) data.IsUnlocked_Shopitem->push_back(i == 0 || i % 3 == 1);
    return data;
}

// Covers both lists absent, each one absent alone, both empty, and several lengths up to 60. The
// last record adds a negative number and the two ends of the 32-bit range.
std::vector<SaveData> records() {
    SaveData absent;
    SaveData stars_absent = with_lists(0, 5);
    stars_absent.CurrentLevelStars.reset();
    SaveData flags_absent = with_lists(3, 0);
    flags_absent.IsUnlocked_Shopitem.reset();
    flags_absent.Coins = -120;
    flags_absent.RabitCoins = INT32_MIN;
    flags_absent.ChickenCoins = INT32_MAX;
    return {absent,           with_lists(0, 0),  with_lists(1, 1), with_lists(4, 4),
            with_lists(5, 5), with_lists(60, 9), stars_absent,     flags_absent};
}

class SaveDataPeer : public ::testing::Test {
protected:
    // Compiles the peer once for all tests. A failure is only noted here, and SetUp then fails
    // each test with the compiler's message before its body runs.
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        // The output file's name becomes the assembly's name, which .NET writes into the stream.
        // Another name here would make the byte comparison fail.
        peer_ = (folder_->path() / "Assembly-CSharp.exe").string();
        const std::string source = std::string(BL_SOURCE_DIR) + "/tests/progress/peer/SaveDataPeer.cs";
        const RunResult built = run({"mcs", "-nologo", "-out:" + peer_, source});
        if (built.exit_code != 0) problem_ = "cannot compile the .NET peer: " + built.output;
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(problem_.empty()) << problem_; }

    static RunResult peer(std::vector<std::string> args) {
        args.insert(args.begin(), {"mono", peer_});
        return run(args);
    }
    // The folder is shared by the whole suite, so each test uses its own name prefix.
    static std::filesystem::path file(const std::string& name) { return folder_->path() / name; }

    static inline TempFolder* folder_ = nullptr;
    static inline std::string peer_;
    static inline std::string problem_;
};

TEST_F(SaveDataPeer, DotNetWritesTheBytesWeWriteAndWeReadThem) {
    int n = 0;
    for (const SaveData& record : records()) {
        SCOPED_TRACE(peer_listing(record));
        const std::string path = file("dotnet" + std::to_string(n++) + ".dat").string();
        const RunResult written =
            peer({"write", path, std::to_string(record.Coins), std::to_string(record.RabitCoins),
                  std::to_string(record.ChickenCoins), std::to_string(record.Stars),
                  std::to_string(record.currentLevelPanel), std::to_string(record.Levelunlocked),
                  std::to_string(record.LastSelecteditemIndex), std::to_string(record.LevelSkipCoinMultiplier),
                  list_argument(record.CurrentLevelStars), list_argument(record.IsUnlocked_Shopitem)});
        ASSERT_EQ(written.exit_code, 0) << written.output;

        Bytes theirs;
        std::string error;
        // The peer's file is first decoded and compared by value, then our encoding is compared
        // with it byte by byte. The second check is the stricter one, as two different streams
        // could decode to the same record.
        ASSERT_TRUE(engine::read_whole_file(path, theirs, error)) << error;
        SaveData read;
        ASSERT_TRUE(decode_save_data(theirs, read, error)) << error;
        EXPECT_EQ(read, record);
        Bytes ours;
        ASSERT_TRUE(encode_save_data(record, ours, error)) << error;
        EXPECT_EQ(ours, theirs) << "our stream differs from .NET's for the same record";
    }
}

TEST_F(SaveDataPeer, DotNetReadsWhatWeWrite) {
    int n = 0;
    for (const SaveData& record : records()) {
        SCOPED_TRACE(peer_listing(record));
        const auto path = file("ours" + std::to_string(n++) + ".dat");
        std::string error;
        ASSERT_TRUE(write_save_file(path, record, false, error)) << error;
        const RunResult listed = peer({"read", path.string()});
        ASSERT_EQ(listed.exit_code, 0) << listed.output;
        // run() merges both output streams, so anything the peer reports as an error also breaks
        // this comparison.
        EXPECT_EQ(listed.output, peer_listing(record));
    }
}

}  // namespace
}  // namespace game

int main(int argc, char** argv) {
    // Asked before googletest starts, so the suite never tries to compile without mcs.
    if (!game::mono_installed()) {
        std::puts("skipped: mono not installed (mono-runtime and mono-mcs; scripts/install-deps.sh --dev)");
        return 77;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
