/*
 * Runs HttpRemoteSettings against a real HTTP server on the loopback address and checks which
 * values it reports and what stays in its cache file. A test may write the cache or serve a
 * document first, then opens the settings, polls them as frames would until the fetch ends, and
 * reads the values. All instances in one test share the same cache path, so opening a second one
 * plays the part of the next start of the game. Holding the server's answer back shows what
 * happens while a fetch is still under way.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/services/HttpRemoteSettings.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class RemoteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { log.set_echo(false); }

    // An empty address means no fetch, which leaves the cache as the sole source of values.
    std::unique_ptr<HttpRemoteSettings> open(const std::string& url) {
        RemoteSettingsSetup setup;
        setup.url = url;
        setup.cache_file = cache();
        return std::make_unique<HttpRemoteSettings>(setup, log);
    }
    // Polls as the frames would until the fetch is over (bounded).
    static void settle(HttpRemoteSettings& remote) {
        // At most 1000 rounds of 10 ms, about 10 s. The fetch's result is taken in by poll(), so
        // sleeping alone would not end the wait.
        for (int i = 0; i < 1000 && remote.fetching(); ++i) {
            remote.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Leaves this helper alone, not the test that called it; the failure is still recorded.
        ASSERT_FALSE(remote.fetching());
    }
    std::filesystem::path cache() const { return dir / HttpRemoteSettings::cache_name; }
    // The raw bytes of the cache file, or an empty text when there is none.
    std::string cached() const {
        std::ifstream in(cache());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Members are destroyed in reverse order, so the server goes first and the folder last.
    // Settings opened inside a test are gone before any of these, log included.
    test_support::TempFolder dir{"remote"};
    Log log;
    test_support::LoopbackServer server{"remote"};
};

TEST_F(RemoteSettingsTest, FetchesValuesAndKeepsThemForAStartWithoutNetwork) {
    ASSERT_GT(server.port(), 0);
    // Two usable whole numbers beside a text and a number above 2147483647. The unusable ones are
    // left out one by one, without the document being refused.
    server.serve("remote.json", R"({"latest_version": 6, "motd": "hi", "huge": 99999999999, "low": -3})");
    {
        auto remote = open(server.url("remote.json"));
        EXPECT_EQ(remote->get_int("latest_version"), std::nullopt) << "nothing known before the fetch";
        settle(*remote);
        EXPECT_EQ(remote->get_int("latest_version"), 6);
        EXPECT_EQ(remote->get_int("low"), -3);
        EXPECT_EQ(remote->get_int("motd"), std::nullopt) << "only whole numbers are values";
        EXPECT_EQ(remote->get_int("huge"), std::nullopt) << "beyond 32 bits";
        EXPECT_EQ(remote->revision(), 1u);
    }
    const std::string url = server.url("remote.json");
    // The address was copied beforehand, so the second start asks the same place and finds nobody
    // there.
    server.stop();  // the network is down at the next start
    auto offline = open(url);
    EXPECT_EQ(offline->get_int("latest_version"), 6) << "the kept copy counts at once";
    settle(*offline);
    EXPECT_EQ(offline->get_int("latest_version"), 6);
    // One warning for both starts together: the failed fetch of the second. The first, with its
    // two skipped values, logs none of this kind.
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "Remote settings refused: "), 1u);
}

TEST_F(RemoteSettingsTest, RefusesBadDocumentsAndKeepsTheCache) {
    const std::string good = R"({"latest_version": 6})";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any settings are opened.
    std::ofstream(cache()) << good;
    struct Case {
        const char* name;
        std::string body;
    };
    // The malformed and the oversized document both say 7, so reading 6 afterwards proves that no
    // part of them was taken.
    const Case cases[] = {
        {"malformed", R"({"latest_version": 7)"},
        {"not an object", "[7]"},
        {"empty", ""},
        {"10 MB", "{\"latest_version\": 7, \"pad\": \"" + std::string(10 * 1024 * 1024, 'x') + "\"}"},
        {"missing", ""},  // the server answers 404
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) == "missing" ? "nothing-here.json" : "doc.json";
        if (file == "doc.json") server.serve(file, c.body);
        // The log is shared by all cases; clearing it makes the count below that of one case.
        log.clear();
        auto remote = open(server.url(file));
        settle(*remote);
        EXPECT_EQ(remote->get_int("latest_version"), 6);
        EXPECT_EQ(log.count_prefix(LogLevel::Warning, "Remote settings refused: "), 1u);
        // Byte for byte: a refused document may not touch the kept copy.
        EXPECT_EQ(cached(), good);
    }
}

TEST_F(RemoteSettingsTest, ADamagedCacheIsLeftOutWithAWarning) {
    std::ofstream(cache()) << "{broken";
    auto remote = open("");
    EXPECT_EQ(remote->get_int("latest_version"), std::nullopt);
    EXPECT_EQ(remote->revision(), 0u);
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "The kept remote settings are not used: "), 1u);
    EXPECT_FALSE(remote->fetching()) << "no address, no fetch";
}

// A kept copy that is not a file is refused for what it is, at once (a
// named pipe is never waited on).
TEST_F(RemoteSettingsTest, AKeptCopyThatIsNotAFileSaysWhatItIs) {
    // Each kind is also the text looked for in the warning. The 70000 blanks exceed the limit of
    // 65536 bytes.
    const struct {
        const char* kind;
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"a named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"larger than 65536 bytes",
         [](const std::filesystem::path& p) { std::ofstream(p) << std::string(70000, ' '); }},
    };
    for (const auto& c : cases) {
        // The case before may have left a pipe or a folder under this name; remove_all clears
        // either, and does nothing when the name is free.
        std::filesystem::remove_all(cache());
        c.make(cache());
        log.clear();
        auto remote = open("");
        ASSERT_EQ(log.lines().size(), 1u) << c.kind;
        EXPECT_NE(log.lines()[0].text.find(c.kind), std::string::npos) << log.lines()[0].text;
    }
}

// The game's frames go on while the server takes its time; the answer is
// taken in a later frame.
TEST_F(RemoteSettingsTest, ASlowServerHoldsNoFrame) {
    std::ofstream(cache()) << R"({"latest_version": 5})";
    server.serve("slow.json", R"({"latest_version": 8})");
    // Before the settings are opened, or the answer could arrive ahead of the checks below.
    server.hold(true);
    auto remote = open(server.url("slow.json"));
    for (int frame = 0; frame < 10; ++frame) remote->poll();
    EXPECT_TRUE(remote->fetching());
    EXPECT_EQ(remote->get_int("latest_version"), 5) << "the kept copy serves meanwhile";
    server.hold(false);
    settle(*remote);
    EXPECT_EQ(remote->get_int("latest_version"), 8);
    EXPECT_EQ(cached(), R"({"latest_version": 8})");
}

// Quitting mid-fetch does not wait for the timeout.
TEST_F(RemoteSettingsTest, StopsAFetchUnderWayWhenTheGameEnds) {
    server.serve("slow.json", "{}");
    server.hold(true);
    auto remote = open(server.url("slow.json"));
    // Destroys the settings while the server still holds its answer; the hold is released only
    // afterwards, so the destructor has to give up the fetch by itself.
    remote.reset();
    server.hold(false);
    EXPECT_FALSE(std::filesystem::exists(cache()));
}

}  // namespace
}  // namespace engine
