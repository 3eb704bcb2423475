/*
 * Plays the first level from a script inside an app::GameHost and checks what consent lets
 * through: the analytics log on disk and the calls the tracker recorded. A test takes its Options
 * from options(), which also writes the files the host reads, may turn ask_consent on, and passes
 * them to play(), which runs the game and fills won. The results are then read back from the
 * fixture's temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameHost.h"
#include "tests/services/jvm/JvmFixture.h"

namespace game::test {
namespace {

// Whole scripted games of the shipped first level, headless, with a
// deployment that starts a JVM holding the tests' tracker.
class ConsentGame : public JvmFixture {
protected:
    app::Options options(const std::string& script) {
        const auto deployment = dir / "deployment.json";
        // string() is needed because streaming a path itself would add a second pair of quotes
        // inside the JSON ones. The unnamed stream closes at the end of the statement, so the file
        // is complete before the host opens it.
        std::ofstream(deployment) << R"({"tracking": {"app_code": "BTLN", "customer_id": "BTLN00000000001"},
            "java": {"runtime": "jvm", "libjvm": ")"
                                  << libjvm().string() << R"(", "class_path": [")" << activity_jar().string()
                                  << R"(", ")" << tracker_jar().string() << R"("]}})";
        // The test's own taps come first, so the panel is answered before the winning script makes
        // its first throw.
        std::ofstream(dir / "play.script") << script << win_level_1;
        std::filesystem::create_directories(dir / "data");
        app::Options o;
        o.headless = true;
        o.level = 1;
        o.data_dir = (dir / "data").string();
        o.deployment = deployment.string();
        o.script = (dir / "play.script").string();
        o.no_tutorials = true;  // a scripted game, not a first lesson
        return o;
    }
    bool play(const app::Options& o) {
        app::GameHost host(o);
        host.world().log().set_echo(false);
        if (!host.start(BL_GAME_EXECUTABLE)) return false;
        const bool ok = host.run() == 0;
        // If start() fails this line is not reached and won stays false.
        won = host.world().log().contains("Loading next LEVEL");
        return ok;
    }
    std::filesystem::path analytics_log() const { return dir / "data" / "analytics.log"; }

    // Three reds win level 1; Next goes on to level 2.
    static constexpr const char* win_level_1 =
        "wait 20\ntap lane 4\nwait 20\ntap lane 4\nwait 20\ntap lane 4\nwait 120\ntap button Next\nwait 30\n";
    static constexpr const char* allow = "wait 2\ntap 32 120\nwait 2\n";
    bool won = false;
};

TEST_F(ConsentGame, HeadlessCountsAsNoAndNothingIsWrittenOrStarted) {
    ASSERT_TRUE(play(options("")));
    EXPECT_TRUE(won) << "the game was played";
    EXPECT_FALSE(std::filesystem::exists(analytics_log()));
    EXPECT_TRUE(calls().empty());
}

TEST_F(ConsentGame, DontAllowOnThePanelKeepsEverythingOff) {
    app::Options o = options("wait 2\ntap 76 120\nwait 2\n");  // "No"
    o.ask_consent = true;
    ASSERT_TRUE(play(o));
    EXPECT_TRUE(won);
    EXPECT_FALSE(std::filesystem::exists(analytics_log()));
    EXPECT_TRUE(calls().empty());
}

TEST_F(ConsentGame, AllowOnThePanelStartsTrackingAndStatistics) {
    app::Options o = options(allow);
    o.ask_consent = true;
    ASSERT_TRUE(play(o));
    EXPECT_TRUE(won);
    // The two identifiers are the app_code and customer_id that options() put in the deployment.
    EXPECT_EQ(calls(), (std::vector<std::string>{"getInstance", "init android.app.Activity BTLN null",
                                                 "setCustomerId BTLN00000000001", "startTracking"}))
        << "the whole start sequence ran once, in order";
    // Only the first line is checked; getline also fails when the log is missing or empty.
    std::ifstream in(analytics_log());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("\"event\":\"level_complete\""), std::string::npos) << line;
}

}  // namespace
}  // namespace game::test
