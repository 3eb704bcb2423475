#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "app/GameHost.h"
#include "app/ResumeJournal.h"
#include "platform/ui/UiText.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The states a run logged as it kept its journal, by step.
std::map<std::uint64_t, std::string> kept_states(const std::string& log) {
    std::map<std::uint64_t, std::string> states;
    const std::string mark = "Kept the unfinished level at step ";
    for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const std::size_t step_at = at + mark.size(), colon = log.find(": state ", step_at);
        if (colon == std::string::npos) break;
        states[std::stoull(log.substr(step_at, colon - step_at))] = log.substr(colon + 8, 16);
    }
    return states;
}

// The last step the journal file says it holds whole.
std::uint64_t last_kept(const std::string& journal) {
    const std::size_t end = journal.rfind(" kept\n");
    if (end == std::string::npos) return 0;
    const std::size_t begin = journal.rfind('\n', end) + 1;
    return std::stoull(journal.substr(begin, end - begin));
}

// Random taps, a lane every half second, for as long as the level lasts.
void write_taps(const fs::path& file, std::uint32_t seed, bool window) {
    std::mt19937 random(seed);
    std::ofstream out(file);
    if (window) out << "wait 5\ntap button No\n";  // a window asks for consent first
    for (int i = 0; i < 400; ++i) out << "wait " << 20 + random() % 20 << "\ntap lane " << 1 + random() % 7 << "\n";
}

// Starts the game on `level` with random taps, and kills it (SIGKILL) once
// its journal holds `step` steps or more: a moment somewhere after that.
// False when the game had ended by itself.
bool play_and_kill(const fs::path& data, int level, std::uint64_t step, bool window) {
    const std::string script = (data / "taps.script").string();
    const std::string level_text = std::to_string(level), data_text = data.string();
    const std::string seed = std::to_string(step * 7919);  // a seed of its own each time, which the journal keeps
    const pid_t game = ::fork();
    if (game == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(BL_GAME_EXECUTABLE, "bottle-lanes", window ? "--size" : "--headless", window ? "540x960" : "--verbose",
                "--no-tutorials", "--level", level_text.c_str(), "--data-dir", data_text.c_str(), "--script",
                script.c_str(), "--seed", seed.c_str(), "--print-state", nullptr);
        ::_exit(127);
    }
    const fs::path journal = data / ResumeJournal::file_name;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool seen = false;
    while (std::chrono::steady_clock::now() < give_up && ::waitpid(game, &status, WNOHANG) == 0) {
        const bool there = fs::exists(journal);
        if (there && last_kept(read_text(journal)) >= step) break;
        if (seen && !there) break;  // the level ended: nothing left to kill it in
        seen = seen || there;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(game, SIGKILL);
    ::waitpid(game, &status, 0);
    return WIFSIGNALED(status);
}

// Killed at random moments of a level (1, 7 that drifts, 19 with its mystery
// bottle), headless or in a window, the game starts again in that level
// exactly as the journal last kept it, says so, and waits paused for the
// player. Returns how many kills of each level landed inside it.
std::map<int, int> kill_and_resume(bool window, const std::vector<int>& levels, int moments, std::uint64_t longest) {
    std::mt19937 random(window ? 72 : 27);
    std::map<int, int> resumed;
    for (const int level : levels) {
        // A kill that falls outside the level (it ended first, or the log
        // had not yet said the state) is tried again, up to as many times.
        for (int moment = 0; moment < 2 * moments && resumed[level] < moments; ++moment) {
            SCOPED_TRACE("level " + std::to_string(level) + ", moment " + std::to_string(moment));
            const test_support::TempFolder data("resume");
            write_taps(data / "taps.script", static_cast<std::uint32_t>(random()), window);
            const std::uint64_t step = 60 + random() % longest;
            play_and_kill(data, level, step, window);  // or it ended by itself: an end the journal also keeps
            const fs::path journal = data / ResumeJournal::file_name;
            if (!fs::exists(journal)) continue;  // the level ended first: nothing to resume, rightly
            const std::uint64_t kept = last_kept(read_text(journal));
            const auto states = kept_states(read_text(data / "bottle-lanes.log"));
            const auto before = states.find(kept);
            if (before == states.end()) continue;  // killed between keeping and logging it

            Options o;
            o.headless = true;
            o.frames = 0;
            o.data_dir = data.string();
            o.print_state = true;
            GameHost host(o);
            host.world().log().set_echo(false);
            EXPECT_TRUE(host.start(BL_GAME_EXECUTABLE));
            engine::Log& log = host.world().log();
            EXPECT_TRUE(log.contains("Resumed where you left off (level " + std::to_string(level) + ", step " +
                                     std::to_string(kept) + ")"));
            EXPECT_EQ(log.count_prefix(engine::LogLevel::Info, "Resumed state " + before->second), 1u)
                << "kept at step " << kept << " as " << before->second;
            EXPECT_EQ(host.world().time().time_scale(), 0) << "paused for the player";
            engine::GameObject* title = host.world().find_by_name("PausePanel");
            EXPECT_NE(title, nullptr) << "the pause panel is up";
            title = title ? title->find_child("Title") : nullptr;
            EXPECT_TRUE(title && title->get<engine::UiText>());
            if (title && title->get<engine::UiText>()) {
                EXPECT_EQ(title->get<engine::UiText>()->text, "Resumed where you left off");
            }
            // The journal goes on from there, and can be picked up again.
            host.world().tick(engine::Time::fixed_delta);
            Journal again;
            std::string error;
            EXPECT_TRUE(load_journal(journal, again, error)) << error;
            ++resumed[level];
        }
    }
    return resumed;
}

// How many kills land inside a level depends on the machine's speed (a
// window's steps come with the real time, and a loaded machine's frames
// are late); a sanitizer build plays several times slower, so it tries
// fewer. Headless alone lands over 20 kills in each level.
#if defined(__SANITIZE_ADDRESS__)
constexpr int headless_moments = 6, window_moments = 2;
#else
constexpr int headless_moments = 26, window_moments = 6;
#endif
const std::vector<int> kill_levels{1, 7, 19};

TEST(ResumeAfterKill, HeadlessTheNextStartIsWhereTheLevelWasKept) {
    const int moments = headless_moments;
    const auto resumed = kill_and_resume(false, kill_levels, moments, 420);
    for (const int level : kill_levels)
        EXPECT_GE(resumed.count(level) ? resumed.at(level) : 0, moments - 5)
            << "too few kills fell inside level " << level << " of " << moments;
}

// A window's steps come with the real time, and a window asks for consent
// first (the answer goes into the settings during the visit); its journal
// is picked up alike.
TEST(ResumeAfterKill, InAWindowTheNextStartIsWhereTheLevelWasKept) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (the test command runs under xvfb-run)";
    const int moments = window_moments;
    const auto resumed = kill_and_resume(true, kill_levels, moments, 240);
    for (const int level : kill_levels)
        EXPECT_GE(resumed.count(level) ? resumed.at(level) : 0, 1)
            << "too few kills fell inside level " << level << " of " << moments;
}

Options level_one(const fs::path& data, const std::string& script) {
    std::ofstream(data / "play.script") << script;
    Options o;
    o.headless = true;
    o.level = 1;
    o.scene = 2;
    o.no_tutorials = true;
    o.data_dir = data.string();
    o.script = (data / "play.script").string();
    return o;
}

int run(const Options& o, std::vector<std::string>* lines = nullptr) {
    GameHost host(o);
    host.world().log().set_echo(false);
    if (!host.start(BL_GAME_EXECUTABLE)) return -1;
    const int code = host.run();
    if (lines)
        for (const engine::LogLine& l : host.world().log().lines()) lines->push_back(l.text);
    return code;
}

// Only a level still in play leaves its journal behind.
TEST(ResumeJournal, OnlyALevelInPlayIsKept) {
    struct Case {
        const char* name;
        const char* script;
        bool kept;
    };
    for (const Case& c : {Case{"quit in the middle", "wait 20\ntap lane 4\nwait 30\n", true},
                          Case{"paused and quit", "wait 20\ntap lane 4\nwait 10\nkey Escape\nwait 10\n", true},
                          Case{"won, at its panel",
                               "wait 20\ntap lane 4\nwait 20\ntap lane 4\nwait 20\ntap lane "
                               "4\nwait 200\n",
                               false},
                          Case{"left for the menu",
                               "wait 20\ntap lane 4\nwait 10\nkey Escape\nwait 10\ntap button "
                               "Menu\nwait 90\n",
                               false}}) {
        SCOPED_TRACE(c.name);
        const test_support::TempFolder data("kept");
        ASSERT_EQ(run(level_one(data, c.script)), 0);
        EXPECT_EQ(fs::exists(data / ResumeJournal::file_name), c.kept);
    }
}

// A journal begun on a first start (no save yet) and found beside a save
// that already holds the level's win (the browser kept the journal but not
// its removal): the level comes back as the journal left it, not played
// again over the win, which would pay its coins twice.
TEST(ResumeJournal, AFirstStartsJournalIsPlayedFromNoSaveEvenBesideALaterOne) {
    const test_support::TempFolder data("first");
    Options quit = level_one(data, "wait 20\ntap lane 4\nwait 30\n");
    quit.print_state = true;
    std::vector<std::string> lines;
    ASSERT_EQ(run(quit, &lines), 0);
    const std::string mark = "Level state:\n";
    const auto at_quit =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(mark, 0) == 0; });
    ASSERT_NE(at_quit, lines.end());
    const std::string journal = read_text(data / ResumeJournal::file_name);
    ASSERT_EQ(journal.find("file Player.dat"), std::string::npos) << "the visit began with no save";

    fs::remove(data / ResumeJournal::file_name);
    ASSERT_EQ(run(level_one(data, "wait 20\ntap lane 4\nwait 20\ntap lane 4\nwait 20\ntap lane 4\nwait 200\n")), 0);
    ASSERT_TRUE(fs::exists(data / "Player.dat")) << "the win was saved";
    std::ofstream(data / ResumeJournal::file_name, std::ios::binary) << journal;

    Options resume;
    resume.headless = true;
    resume.frames = 0;
    resume.data_dir = data.string();
    resume.print_state = true;
    GameHost host(resume);
    host.world().log().set_echo(false);
    ASSERT_TRUE(host.start(BL_GAME_EXECUTABLE));
    const auto& resumed = host.world().log().lines();
    const auto state = std::find_if(resumed.begin(), resumed.end(),
                                    [](const engine::LogLine& l) { return l.text.rfind("Resumed state ", 0) == 0; });
    ASSERT_NE(state, resumed.end());
    EXPECT_EQ(state->text.substr(state->text.find('\n') + 1), at_quit->substr(mark.size()));
    EXPECT_TRUE(fs::exists(data / "Player.dat.before-resume")) << "the save found there is kept aside";
}

// A journal that cannot be played is set aside with a line, and the game
// starts as it would without one.
TEST(ResumeJournal, ADamagedOrForeignJournalIsSetAsideAndNeverBlocksAStart) {
    const test_support::TempFolder played("played");
    ASSERT_EQ(run(level_one(played, "wait 20\ntap lane 4\nwait 30\n")), 0);
    const std::string good = read_text(played / ResumeJournal::file_name);
    struct Case {
        const char* name;
        std::string text, why;
    };
    std::string foreign = good, moved = good;
    foreign.replace(foreign.find("version "), 8, "version 0.0.0-");
    moved.replace(moved.find("level-file "), 11, "level-file 1");
    for (const Case& c : {Case{"damaged", good.substr(0, 40) + "\n12 jump\n", ".journal:3: "},
                          Case{"another version", foreign, "it was written by version 0.0.0-"},
                          Case{"its level changed", moved, "its level has changed"},
                          Case{"not text at all", std::string("\0\xff\x01", 3), "not a journal of play"}}) {
        SCOPED_TRACE(c.name);
        const test_support::TempFolder data("aside");
        std::ofstream(data / ResumeJournal::file_name, std::ios::binary) << c.text;
        Options o = level_one(data, "wait 5\n");
        std::vector<std::string> lines;
        ASSERT_EQ(run(o, &lines), 0);
        const fs::path aside = data / (std::string(ResumeJournal::file_name) + ".damaged");
        EXPECT_TRUE(fs::exists(aside));
        const std::string line = "Set aside the journal of an unfinished level (";
        const auto it =
            std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
        ASSERT_NE(it, lines.end());
        EXPECT_NE(it->find(c.why), std::string::npos) << *it;
        EXPECT_NE(it->find(aside.string()), std::string::npos) << *it;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("Resumed where you left off", 0) == 0; }),
                  0);
    }
}

}  // namespace
}  // namespace app
