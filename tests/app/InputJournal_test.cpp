/*
 * Checks that play written to a journal can be read back and played again with the same outcome.
 * The first tests work on text alone: base64, a journal turned to text and parsed again, and
 * damaged texts with their messages. The later ones run a whole GameHost twice, once writing a
 * journal and once fed by it, and compare a hash of the level state and the step count. The two
 * runs meet only in the journal file, so the recording has to finish before the replay starts.
 */
#include "app/InputJournal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/Base64.h"
#include "app/GameHost.h"
#include "scenes/LevelState.h"
#include "tests/app/WindowedGameHost.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using Kind = JournalEntry::Kind;

// The lengths 0, 1, 2, 3 and 11 cover each remainder by three, so no padding, one = and two = all
// occur. The last string needs its length given, as it begins with a zero byte that would
// otherwise end it.
TEST(Base64, RoundTripsAnyBytesAndRefusesWhatIsNotBase64) {
    for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                     std::string("\0\xff\x10 binary\n", 11)}) {
        const std::string text = to_base64(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(from_base64(text), bytes) << text;
    }
    EXPECT_EQ(to_base64("abcd"), "YWJjZA==");
    // In turn: a group one character short, padding inside a group, too much padding, a space, and
    // a group after the padding.
    for (const char* bad : {"YWJ", "YW=j", "Y===", "YW J", "YWJjZA==YWJj"}) EXPECT_FALSE(from_base64(bad)) << bad;
}

TEST(JournalText, ReadsBackWhatItWrites) {
    Journal j;
    JournalHeader& h = j.header;
    h.version = "1.2.3";
    h.seed = 77;
    h.width = 320;
    h.height = 480;
    h.scene = 2;
    h.level = 7;
    h.level_hash = "00ff00ff00ff00ff";
    h.tutorials = false;
    h.asks_consent = true;
    h.clock_ticks = 123456789;
    h.files = {{"Player.dat", std::string("\x01\x00\x02", 3)}};
    // A journal begun in the middle of a run keeps the clocks to the last bit.
    h.has_world = true;
    // The 1e-13 is lost if the number is printed with the usual six digits, and the exact
    // comparisons below would then fail.
    h.time = 1234.0 / 60 + 1e-13;
    h.unscaled_time = 0.1;
    h.frames = 1234;
    h.time_scale = 0;
    h.random = {0xfedcba9876543210ull, 0x1357ull};
    // Two inputs share step 4, which is allowed: steps may repeat or skip, but not go back.
    j.entries = {{3, Kind::Down, 0, 10.5f, 20.25f},
                 {4, Kind::Up, 0, 10.5f, 20.25f},
                 {4, Kind::Move, 9, 1, 2},
                 {9, Kind::Back},
                 {9, Kind::Key},
                 {12, Kind::FocusLost},
                 {40, Kind::FocusGained}};
    std::string text = header_text(j.header);
    for (const JournalEntry& e : j.entries) text += entry_text(e);
    // The note and the blank line leave no trace, and the kept and end lines set steps of their
    // own instead of adding entries, so the entries still equal the seven written.
    text += "# a note\n\n45 kept\n50 end\n";
    Journal back;
    std::string error;
    ASSERT_TRUE(parse_journal(text, "j", back, error)) << error;
    EXPECT_EQ(back.header.version, "1.2.3");
    EXPECT_EQ(back.header.seed, 77u);
    EXPECT_EQ(back.header.width, 320);
    EXPECT_EQ(back.header.level, 7);
    EXPECT_EQ(back.header.level_hash, "00ff00ff00ff00ff");
    EXPECT_FALSE(back.header.tutorials);
    EXPECT_TRUE(back.header.asks_consent);
    EXPECT_EQ(back.header.clock_ticks, 123456789);
    EXPECT_EQ(back.header.files, j.header.files);
    EXPECT_TRUE(back.header.has_world);
    EXPECT_EQ(back.header.time, h.time);
    EXPECT_EQ(back.header.unscaled_time, h.unscaled_time);
    EXPECT_EQ(back.header.frames, 1234u);
    EXPECT_EQ(back.header.time_scale, 0);
    EXPECT_EQ(back.header.random.state, h.random.state);
    EXPECT_EQ(back.header.random.increment, h.random.increment);
    EXPECT_EQ(back.entries, j.entries);
    EXPECT_EQ(back.last_step(), 50u);
    // Killed before its end: the last step it kept, or the last input's.
    back.end_step.reset();
    EXPECT_EQ(back.last_step(), 45u);
    back.kept_step = 0;
    EXPECT_EQ(back.last_step(), 40u);
}

TEST(JournalText, RefusesADamagedOrForeignJournalNamingTheLine) {
    const std::string head = "bottle-lanes journal 1\nversion 1\n";
    struct Case {
        std::string text, error;
    };
    // Each error is only a part to search for in the message. The ../../.bashrc case is refused
    // for its name, though its contents are well-formed base64; Player.dat is an accepted name
    // with bad contents.
    for (const Case& c : {
             Case{"{\"save\": 1}\n", "j:1: not a journal of play"},
             Case{"bottle-lanes journal 1\nseed 1\n", "says no version"},
             Case{head + "5 down 0 1 2\n4 up 0 1 2\n", "j:4: the steps go back (4 after 5)"},
             Case{head + "5 jump\n", "j:3: unknown input jump"},
             Case{head + "5 down 0 1\n", "a pointer input is \"STEP down POINTER X Y\""},
             Case{head + "5 down 0 1 nan\n", "a pointer input"},
             Case{head + "0 back\n", "starts with the step number (from 1)"},
             Case{head + "5 back now\n", "\"back\" takes nothing after it"},
             Case{head + "5 end\n6 back\n", "an input after the end"},
             Case{head + "5 back\nseed 3\n", "a header line after the inputs"},
             Case{head + "size 0 10\n", "the size is not two numbers"},
             Case{head + "file ../../.bashrc ZWNobw==\n", "carries only the save and the settings, not ../../.bashrc"},
             Case{head + "file Player.dat Z\n", "the file Player.dat is not in base64"},
         }) {
        Journal j;
        std::string error;
        EXPECT_FALSE(parse_journal(c.text, "j", j, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// What a headless run of `script` on level 1 ends in, recorded to `journal`
// or played back from it.
struct RunEnd {
    std::string state;
    std::uint64_t steps = 0;
    int exit_code = -1;
};

// A failed start returns the defaults, an exit code of -1 and no steps. The hash and the step
// count are copied out while the host is alive, because its world goes with it.
RunEnd run_host(Options o) {
    GameHost host(o);
    host.world().log().set_echo(false);
    RunEnd r;
    if (!host.start(BL_GAME_EXECUTABLE)) return r;
    r.exit_code = host.run();
    r.state = game::level_state_hash(host.world());
    r.steps = host.world().time().frame_count();
    return r;
}

// Escape comes twice, 30 steps apart, around the pause. The opening wait 20 puts the first tap on
// step 21, a number the replay test looks for in the journal, so a change here must be made there
// too.
constexpr const char* win_with_a_pause = R"(wait 20
tap lane 4
wait 20
tap lane 3
wait 10
key Escape
wait 30
key Escape
wait 20
tap lane 4
wait 25
tap lane 4
wait 90
)";

class JournalRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir / "play.script") << win_with_a_pause;
        std::filesystem::create_directories(dir / "data");
    }
    Options recording() const {
        Options o;
        o.headless = true;
        o.level = 1;
        o.scene = 2;
        o.data_dir = (dir / "data").string();
        o.script = (dir / "play.script").string();
        o.record = journal().string();
        return o;
    }
    // Names no level, scene, script or data folder, so the replay must take what it needs from the
    // journal that a run with recording() wrote.
    Options replaying() const {
        Options o;
        o.headless = true;
        o.replay = journal().string();
        o.fast = true;
        return o;
    }
    std::filesystem::path journal() const { return dir / "play.journal"; }
    std::string journal_text() const {
        std::ifstream in(journal());
        return {std::istreambuf_iterator<char>(in), {}};
    }
    test_support::TempFolder dir{"journal"};
};

// A replay comes to the same state at the same step as the run it recorded,
// from the progress the run began with, and leaves that progress alone.
TEST_F(JournalRun, AReplayEndsInTheStateTheRecordedRunEndedIn) {
    std::ofstream(dir / "data" / "Player.dat") << "not a save";  // the save a run began with travels along
    const RunEnd recorded = run_host(recording());
    ASSERT_EQ(recorded.exit_code, 0);
    const std::string text = journal_text();
    EXPECT_NE(text.find("\n21 down 0 270 432\n"), std::string::npos) << "the first tap, on step 21\n" << text;
    EXPECT_NE(text.find(" key\n"), std::string::npos) << text;
    // These are the ten bytes of "not a save" in base64, so the header holds the save as it stood
    // at the start.
    EXPECT_NE(text.find("file Player.dat bm90IGEgc2F2ZQ==\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(recorded.steps) + " end\n"), std::string::npos) << text;

    const RunEnd replayed = run_host(replaying());
    EXPECT_EQ(replayed.exit_code, 0);
    EXPECT_EQ(replayed.steps, recorded.steps);
    EXPECT_EQ(replayed.state, recorded.state);

    // Killed before its end, a journal replays as far as its last input.
    std::ofstream(journal()) << text.substr(0, text.rfind(" end\n") - std::to_string(recorded.steps).size());
    // The cut removed the last "N end" line: it starts at the space before end and steps back over
    // the digits of N. The script's closing wait 90 puts steps after the last tap, so this replay
    // is shorter.
    EXPECT_LT(run_host(replaying()).steps, recorded.steps);
}

TEST_F(JournalRun, AJournalOfAnotherVersionOrLevelIsRefusedWithAClearLine) {
    ASSERT_EQ(run_host(recording()).exit_code, 0);
    const std::string text = journal_text();
    struct Case {
        std::string from, to, error;
    };
    // The new text goes in front of the old value, not over it: the version reads 0.0.0-old
    // followed by the real one, and the level hash gains a leading 0, so neither matches any more.
    for (const Case& c : {Case{"version ", "version 0.0.0-old", "it was recorded by version 0.0.0-old"},
                          Case{"level-file ", "level-file 0", "level 1 is not the level it was recorded on"}}) {
        std::string changed = text;
        changed.replace(changed.find(c.from), c.from.size(), c.to);
        std::ofstream(journal()) << changed;
        // Built here and not through run_host, because the log has to be read after start has
        // refused.
        GameHost host(replaying());
        host.world().log().set_echo(false);
        EXPECT_FALSE(host.start(BL_GAME_EXECUTABLE));
        const auto& lines = host.world().log().lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
            return l.text.find(c.error) != std::string::npos;
        })) << c.error;
    }
}

// A window's frames hold any number of steps; its journal still replays
// headless to the same state.
class WindowJournal : public WindowedGameHost {};

TEST_F(WindowJournal, AWindowRunReplaysHeadlessToTheSameState) {
    const std::filesystem::path script = dir_->path() / "play.script", journal = dir_->path() / "window.journal";
    std::ofstream(script) << "wait 5\ntap button No\n" << win_with_a_pause;
    Options o;
    o.level = 1;
    o.scene = 2;
    o.size_given = true;
    o.script = script.string();
    o.record = journal.string();
    start(o);
    const int code = host_->run();
    EXPECT_EQ(code, 0);
    const std::string state = game::level_state_hash(host_->world());
    const std::uint64_t steps = host_->world().time().frame_count();
    // The state and the step count had to be copied first, as the world goes with the host.
    host_.reset();

    Options replay;
    replay.headless = true;
    replay.replay = journal.string();
    replay.fast = true;
    const RunEnd replayed = run_host(replay);
    EXPECT_EQ(replayed.steps, steps);
    EXPECT_EQ(replayed.state, state);
}

}  // namespace
}  // namespace app
