/*
 * Writes lines to a Log and checks the three places they can go: the terminal, the lines kept in
 * memory and an attached file. Lines logged before attach_file are held and written once a file is
 * attached, and the file of an earlier run is moved aside under a ".1" name. Tests that need files
 * work in a temporary folder and switch the echo off.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/LogFile.h"
#include "tests/platform/storage/TestFolders.h"

namespace engine {
namespace {

std::string read(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty string, so the comparison in the test fails
    // instead.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string echoed(bool verbose) {
    use_plain_log_output();
    Log log;
    log.set_verbose(verbose);
    ::testing::internal::CaptureStderr();
    log.info("collided");
    log.warning("No window");
    log.error("The save file cannot be read");
    return ::testing::internal::GetCapturedStderr();
}

// Play's many info lines stay off the terminal unless asked for; what is
// wrong always shows.
TEST(Log, InfoLinesAreEchoedOnlyWhenVerbose) {
    EXPECT_EQ(echoed(false), "[warning] No window\n[error] The save file cannot be read\n");
    EXPECT_EQ(echoed(true), "[info] collided\n[warning] No window\n[error] The save file cannot be read\n");
}

TEST(Log, TheFileGetsEveryLineFromTheStartAndKeepsThePreviousRun) {
    testing::TempFolder folder;
    const auto file = folder / LogFile::file_name;
    {
        Log log;
        log.set_echo(false);
        log.info("first run");
        ASSERT_TRUE(log.attach_file(file));
    }
    Log log;
    log.set_echo(false);
    log.info("before the folder was known");
    ASSERT_TRUE(log.attach_file(file));
    log.info("collided");
    log.error("Missing sprite x");
    // The log is still alive here, so its lines must reach the file without waiting for its
    // destructor.
    EXPECT_EQ(read(file), "[info] before the folder was known\n[info] collided\n[error] Missing sprite x\n");
    EXPECT_EQ(read(folder / "bottle-lanes.log.1"), "[info] first run\n");
    EXPECT_EQ(log.lines().size(), 3u);  // tests still read them in memory
}

TEST(Log, AFileThatIsNotAFileIsNeverWrittenInto) {
    testing::TempFolder folder;
    const auto file = folder / LogFile::file_name;
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    Log log;
    log.set_echo(false);
    EXPECT_FALSE(log.attach_file(file));  // would block on a pipe
    // The refusal is itself logged as an info line, once.
    EXPECT_EQ(log.count_prefix(LogLevel::Info, "Cannot write the log file: "), 1u);
    log.info("still kept in memory");
    EXPECT_TRUE(log.contains("still kept in memory"));
}

TEST(Log, AFullFileSaysSoOnceAndStops) {
    testing::TempFolder folder;
    const auto file = folder / LogFile::file_name;
    Log log;
    log.set_echo(false);
    ASSERT_TRUE(log.attach_file(file));
    const std::string line(1000, 'x');
    // Each line takes 1008 bytes with its "[info] " and line break, so this many are sure to pass
    // the limit. The closing warning takes 60 bytes, within the 100 allowed below.
    for (std::size_t i = 0; i < LogFile::max_bytes / 1000 + 10; ++i) log.info(line);
    const std::string text = read(file);
    EXPECT_LE(text.size(), LogFile::max_bytes + 100);
    EXPECT_TRUE(text.ends_with("[warning] The log file is full; later lines are not written\n"));
}

}  // namespace
}  // namespace engine
