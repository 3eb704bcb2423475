/*
 * Checks input scripts from their text to the played run. The parsing tests compare commands and
 * complaints, the loading test tries files of different kinds and sizes, and the last three drive
 * a headless GameHost with a script and look at its exit code, log and active scene. A script's
 * own expect lines are checked during the run, so a mismatch shows as exit code 1 and an error in
 * the log. run_script leaves the host alive in the caller's ScriptRun, for its world to be read
 * afterwards.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/GameHost.h"
#include "scenes/SceneList.h"
#include "tests/app/ScriptRun.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

TEST(InputScript, ReadsEveryCommandAndNamesTheLineOfAMistake) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("# a comment\nwait 10\ntap lane 4\ntap 54 120 # trailing\npress 1 2\nrelease 1 2\n"
                     "back\nscreenshot out.png\n",
                     "s.txt", error))
        << error;
    // Eight lines went in, but the comment line makes no command, so the screenshot sits at index
    // 6.
    ASSERT_EQ(script.commands().size(), 7u);
    EXPECT_EQ(script.commands()[1].kind, ScriptCommand::Kind::TapLane);
    EXPECT_EQ(script.commands()[1].count, 4);
    EXPECT_EQ(script.commands()[2].point, (engine::Vec2{54, 120}));
    EXPECT_EQ(script.commands()[6].text, "out.png");

    const std::pair<const char*, const char*> bad[] = {
        {"wait\n", "s.txt:1: wait takes"},
        {"wait -3\n", "s.txt:1: wait takes"},
        {"\ntap lane 9\n", "s.txt:2: tap lane"},
        {"tap 5\n", "s.txt:1: tap takes"},
        {"jump 3\n", "s.txt:1: unknown command"},
        {"back now\n", "s.txt:1: unexpected"},
        {"screenshot\n", "s.txt:1: screenshot takes"},
        {"tap button  \n", "s.txt:1: tap button takes"},
        {"expect Play\n", "s.txt:1: expect takes log"},
        {"expect log # nothing\n", "s.txt:1: expect log takes"},
    };
    for (const auto& [text, start] : bad) {
        EXPECT_FALSE(script.parse(text, "s.txt", error)) << text;
        // With position 0 given, rfind matches at the very start or not at all.
        EXPECT_EQ(error.rfind(start, 0), 0u) << error;
    }
}

// Both texts run to the end of the line, with inner spaces and the semicolon kept; the spaces
// around Level 1 are trimmed.
TEST(InputScript, ButtonsAndLogLinesAreReadWithTheirWholeText) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("tap button  Level 1  \nexpect log There is no level 3; the game has 2\n", "s", error))
        << error;
    ASSERT_EQ(script.commands().size(), 2u);
    EXPECT_EQ(script.commands()[0].kind, ScriptCommand::Kind::TapButton);
    EXPECT_EQ(script.commands()[0].text, "Level 1");
    EXPECT_EQ(script.commands()[1].kind, ScriptCommand::Kind::ExpectLog);
    EXPECT_EQ(script.commands()[1].text, "There is no level 3; the game has 2");
}

TEST(InputScript, MistakesNeverEchoRawBytes) {
    using namespace std::string_literals;
    InputScript script;
    std::string error;
    // The s suffix keeps the zero byte, at which a plain literal would end. Each unprintable byte
    // comes out as \x and two hex digits, in the file name too.
    EXPECT_FALSE(script.parse("ju\0mp\x1b[2J\n"s, "s\x07.txt", error));
    EXPECT_EQ(error, "s\\x07.txt:1: unknown command \"ju\\x00mp\\x1b[2J\"");
    EXPECT_FALSE(script.parse("back \xff\xfe\n", "s.txt", error));
    EXPECT_EQ(error, "s.txt:1: unexpected \"\\xff\\xfe\" after back");
}

TEST(InputScript, OnlyARegularFileOfSensibleSizeIsRead) {
    const test_support::TempFolder folder("script-files");
    const auto& dir = folder.path();
    const auto pipe = dir / "pipe";
    // Nothing writes to the pipe, so a plain blocking open for reading would wait forever; load
    // must refuse it instead.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto huge = dir / "huge.txt";
    std::ofstream(huge) << "wait 1\n";
    std::filesystem::resize_file(huge, 100u << 20);  // 100 MB, sparse: refused before any of it is read
    const auto fine = dir / "fine.txt";
    std::ofstream(fine) << "wait 1\n";

    const std::pair<std::filesystem::path, std::string> refused[] = {
        {dir, "is a folder, not a script file"},
        {pipe, "is a pipe, not a script file"},
        {huge, "is larger than 1048576 bytes"},
        {dir / "missing.txt", "cannot read the script"},
    };
    InputScript script;
    for (const auto& [file, why] : refused) {
        std::string error;
        EXPECT_FALSE(script.load(file, error)) << file;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(script.load(fine, error)) << error;
}

// A headless run of `text` from the title card; the host's exit code.
int run_script(const std::string& text, GameHost*& host_out, ScriptRun& keep) {
    // Both the folder and the host belong to keep, so host_out is good only while keep lives.
    keep.folder = std::make_unique<test_support::TempFolder>("script-run");
    const auto& dir = keep.folder->path();
    std::ofstream(dir / "s.txt") << text;
    Options o;
    o.headless = true;
    o.data_dir = dir.string();
    o.script = (dir / "s.txt").string();
    keep.host = std::make_unique<GameHost>(o);
    host_out = keep.host.get();
    keep->world().log().set_echo(false);
    // By now host_out is set, and -1 differs from both the 0 and the 1 the tests expect.
    if (!keep->start(BL_GAME_EXECUTABLE)) return -1;
    return keep->run();
}

TEST(InputScript, TapsButtonsByLabelOrNameAndChecksTheLog) {
    GameHost* host = nullptr;
    ScriptRun keep;
    EXPECT_EQ(run_script("wait 2\nexpect log Scene 1 shown\ntap button Play\nwait 45\nexpect log Scene 2 shown\n"
                         "tap button 1\nwait 30\ntap button Pause Button\nwait 2\n",
                         host, keep),
              0);
    EXPECT_EQ(host->world().active_scene(), game::game_scene);
    EXPECT_EQ(host->world().time().time_scale(), 0) << "the button named Pause Button paused the game";
    // Counts only error lines that begin with a slash; other errors do not fail the test here.
    EXPECT_EQ(host->world().log().count_prefix(engine::LogLevel::Error, "/"), 0u);
}

TEST(InputScript, AButtonNotOnScreenOrALogLineNotWrittenFailsTheRunAtItsLine) {
    const std::pair<const char*, const char*> failing[] = {
        {"wait 2\ntap button Nope\nwait 5\n", "s.txt:2: no button \"Nope\" on screen; the buttons are \"Play\""},
        {"wait 2\n\nexpect log Never written\n",
         "s.txt:3: expected the log line \"Never written\", but it was not "
         "written so far"},
        // Each expect counts only what came after the previous one.
        {"wait 2\nexpect log Scene 1 shown\nwait 30\nexpect log Scene 1 shown\n",
         "s.txt:4: expected the log line \"Scene 1 shown\", but it was not written since the expect of line 2"},
    };
    for (const auto& [text, why] : failing) {
        GameHost* host = nullptr;
        ScriptRun keep;
        EXPECT_EQ(run_script(text, host, keep), 1) << text;
        const auto& lines = host->world().log().lines();
        ASSERT_FALSE(lines.empty());
        // The failure must be the last thing logged, so nothing may be written after it.
        EXPECT_EQ(lines.back().level, engine::LogLevel::Error);
        EXPECT_NE(lines.back().text.find(why), std::string::npos) << lines.back().text;
    }
}

TEST(InputScript, ATapOnThePlayButtonOpensTheGame) {
    const test_support::TempFolder dir("script-play");
    // The first wait lets the title card give way to the menu before the tap, which goes by place
    // and not by label; the last one gives the game scene time to become active.
    std::ofstream(dir / "play.txt") << "wait 100\ntap 54 132\nwait 35\n";
    Options o;
    o.headless = true;
    o.data_dir = dir.string();
    o.script = (dir / "play.txt").string();
    GameHost host(o);
    host.world().log().set_echo(false);
    ASSERT_TRUE(host.start(BL_GAME_EXECUTABLE));
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(host.world().active_scene(), game::game_scene);
}

}  // namespace
}  // namespace app
