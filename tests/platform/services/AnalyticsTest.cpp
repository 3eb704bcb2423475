/*
 * Checks that LocalAnalytics keeps events in memory and, when given a file, also appends each one
 * there as a line of JSON. The fixture supplies a silent log, a clock that the tests set and
 * advance themselves, and a temporary folder, while play sends a fixed run of six events. The
 * tests then compare the events in memory, the lines in the file and the lines in the log, also
 * when the file cannot be written or grows past its limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/LocalAnalytics.h"
#include "platform/storage/Clock.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

std::vector<std::string> lines_of(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { log.set_echo(false); }

    // A short session with each kind of event.
    static void play(Analytics& a) {
        a.level_start(1);
        a.game_over(1);
        a.level_start(1);
        a.level_complete(1);
        a.level_skip(1);
        a.store_item_click("Chick");
    }

    Log log;
    FixedClock clock{ticks_from_date(2024, 3, 1, 12)};
    // Members are built in the order they are declared, and folder and file each use the one
    // before, so this order must stay.
    const test_support::TempFolder temp{"analytics"};
    const std::filesystem::path folder = temp.path();
    const std::filesystem::path file = folder / LocalAnalytics::file_name;
};

TEST_F(AnalyticsTest, EveryEventIsKeptInMemoryWithItsLevelOrItemAndTime) {
    LocalAnalytics analytics(clock);
    play(analytics);
    const std::int64_t t = clock.now_ticks();
    // The clock stands still during play, so one time serves all six events. Level events leave
    // the item empty, and the item event leaves the level at 0.
    const std::vector<AnalyticsEvent> want = {
        {"level_start", 1, "", t},    {"game_over", 1, "", t},  {"level_start", 1, "", t},
        {"level_complete", 1, "", t}, {"level_skip", 1, "", t}, {"store_item_click", 0, "Chick", t},
    };
    EXPECT_EQ(analytics.events(), want);
    EXPECT_EQ(analytics.count("level_start"), 2u);
}

TEST_F(AnalyticsTest, EachEventIsOneLineAppendedToTheFile) {
    {
        // The inner scope ends the first run's object before the second is made on the same path.
        LocalAnalytics first(clock, file, log);
        first.level_start(3);
    }
    clock.advance_seconds(10);
    LocalAnalytics second(clock, file, log);  // a later run adds to the same file
    play(second);

    const auto lines = lines_of(file);
    // One line from the first run and six from play, so lines[4] is the fourth event of play.
    ASSERT_EQ(lines.size(), 7u);
    // This event was stamped before the clock moved on ten seconds, so it is compared with the
    // start date and not with now_ticks().
    EXPECT_EQ(lines[0],
              R"({"event":"level_start","level":3,"ticks":)" + std::to_string(ticks_from_date(2024, 3, 1, 12)) + "}");
    EXPECT_EQ(lines[4], R"({"event":"level_complete","level":1,"ticks":)" + std::to_string(clock.now_ticks()) + "}");
    EXPECT_EQ(lines[6], R"({"event":"store_item_click","item":"Chick","store":"soft","ticks":)" +
                            std::to_string(clock.now_ticks()) + "}");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnalyticsTest, AnItemNameCannotBreakTheLines) {
    LocalAnalytics analytics(clock, file, log);
    // A raw newline would split the event over two lines, so it has to be escaped. The byte FF is
    // not valid UTF-8 and reads back as U+FFFD, the bytes EF BF BD.
    analytics.store_item_click("two\nlines \"quoted\" \xff");
    const auto lines = lines_of(file);
    ASSERT_EQ(lines.size(), 1u);
    const auto j = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(j["item"], "two\nlines \"quoted\" \xef\xbf\xbd");
}

TEST_F(AnalyticsTest, AFailedWriteWarnsOnceAndTheGameGoesOn) {
    // The parent folder does not exist yet, so none of the six events can be written, but just one
    // warning is logged.
    LocalAnalytics analytics(clock, folder / "missing" / LocalAnalytics::file_name, log);
    play(analytics);
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "Cannot write analytics events to "), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(analytics.events().size(), 6u);
    // Once the folder is there, events reach the file again.
    std::filesystem::create_directories(folder / "missing");
    // The same object tries the file again after its failures. The six earlier events are not
    // written late, so the file holds one line and not seven.
    analytics.level_start(2);
    EXPECT_EQ(lines_of(folder / "missing" / LocalAnalytics::file_name).size(), 1u);
}

// A named pipe as the events' file would hold the game at its first event:
// it is not written to, and the events stay in memory.
TEST_F(AnalyticsTest, ANamedPipeAsTheFileIsNotWaitedOn) {
    // Opening a pipe for writing normally blocks until something opens it for reading, and nothing
    // here does.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    LocalAnalytics analytics(clock, file, log);
    play(analytics);
    EXPECT_EQ(analytics.events().size(), 6u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("it is a named pipe"), std::string::npos) << log.lines()[0].text;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Thousands of plays must not fill the disk: the file is moved aside when
// full, and the two files together stay near twice the limit.
TEST_F(AnalyticsTest, AFullFileIsMovedAsideAndANewOneBegins) {
    constexpr std::uintmax_t limit = 2000;
    LocalAnalytics analytics(clock, file, log, limit);
    std::filesystem::path older = file;
    older += ".1";
    // The levels run from 0 to 499 in order, so a lost event would show as a gap in the numbers.
    for (int i = 0; i < 500; ++i) analytics.level_start(i);
    ASSERT_TRUE(std::filesystem::exists(older));
    // Level 499 has three digits, which makes this as long as any line of the run; the 1 is for
    // the newline. Either file may pass the limit, but by less than this one line.
    const std::uintmax_t line = LocalAnalytics::line_of({"level_start", 499, {}, clock.now_ticks()}).size() + 1;
    EXPECT_LT(std::filesystem::file_size(file), limit + line);
    EXPECT_LT(std::filesystem::file_size(older), limit + line);
    const auto newest = lines_of(file);
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(nlohmann::json::parse(newest.back())["level"], 499) << "the newest events are in the file itself";
    const auto before = lines_of(older);
    // The last level in the older file and the first in the new one must be consecutive.
    EXPECT_EQ(nlohmann::json::parse(before.back())["level"].get<int>() + 1,
              nlohmann::json::parse(newest.front())["level"].get<int>())
        << "no event is lost between the two";
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine
