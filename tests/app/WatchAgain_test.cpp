/*
 * Plays level 8 to a loss from a script, has the game replay that attempt, and checks that the
 * replay reaches the same state without changing the player's files or the level behind it. The
 * fixture writes the script and starts a headless game, which the test then drives in two loops.
 * The first runs until the log says a watch has begun, noting the loss on the way; the second
 * steps frames until the log says it has ended.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameHost.h"
#include "platform/services/LocalAnalytics.h"
#include "play/Gamemanager.h"
#include "progress/Savemanager.h"
#include "scenes/LevelState.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Level 8 lost on its second mismatch, a look at the panel, then Watch.
constexpr const char* lose_then_watch =
    "wait 10\ntap lane 3\nwait 30\ntap lane 3\nwait 60\ntap lane 4\nwait 30\ntap lane 4\nwait 60\n"
    "tap lane 5\nwait 30\ntap lane 5\nwait 120\ntap button Watch\n";

struct LostLevel : ::testing::Test {
    // Members are destroyed in reverse order, so the game goes before the folder it writes in.
    test_support::TempFolder data{"watch"};
    std::optional<GameHost> host;

    void SetUp() override {
        std::ofstream(data / "play.script") << lose_then_watch << "wait 600\n";
        Options o;
        o.headless = true;
        o.level = 8;
        o.scene = 2;
        o.no_tutorials = true;
        o.data_dir = data.string();
        o.script = (data / "play.script").string();
        o.print_state = true;
        host.emplace(o);
        ASSERT_TRUE(host->start(BL_GAME_EXECUTABLE));
    }
    engine::Log& log() { return host->world().log(); }
    // Compares how many watches the log says began and ended: 1 against 0 while one plays, 1
    // against 1 once it is done.
    bool watching() {
        using engine::LogLevel;
        return log().count_prefix(LogLevel::Info, "Watching the lost attempt again") >
               log().count_prefix(LogLevel::Info, "Watched the lost attempt again");
    }
};

// The attempt plays again to the very state it was lost in, leaves the
// save and the analytics as the loss left them, and the game is back on
// the level-failed panel, which still works.
TEST_F(LostLevel, WatchingItAgainEndsAsItWasLostAndChangesNothing) {
    std::string lost_state;
    std::uint64_t lost_step = 0;
    while (!watching()) {
        ASSERT_TRUE(host->iterate()) << "the script ended before the watch began";
        const game::Gamemanager* gm = game::Gamemanager::instance.get();
        // The empty check takes the hash and the step once, on the first pass that sees the loss;
        // passes spent at the panel would give a later step.
        if (lost_state.empty() && gm && gm->GameOver) {
            lost_state = game::level_state_hash(host->world());
            lost_step = host->world().time().frame_count();
        }
    }
    ASSERT_FALSE(lost_state.empty()) << "the level was not lost";
    const std::string save = read_text(data / game::Savemanager::file_name);
    const std::string analytics = read_text(data / std::string(engine::LocalAnalytics::file_name));
    // A missing file reads as an empty string, so without this two missing saves would compare
    // equal below.
    ASSERT_FALSE(save.empty());
    const std::uint64_t step_before = host->world().time().frame_count();
    game::Gamemanager* controller = host->world().find_first<game::Gamemanager>();

    int frames = 0;
    // The cap turns a watch that does not end into failed checks below instead of a hang.
    while (watching() && frames < 2000) {
        host->frame(engine::Time::fixed_delta);
        ++frames;
    }
    EXPECT_TRUE(log().contains("Watched the lost attempt again to step " + std::to_string(lost_step + 90) +
                               "; at its loss: state " + lost_state));
    EXPECT_GT(frames, static_cast<int>(lost_step)) << "played at the game's pace, a step a frame";
    EXPECT_EQ(host->world().time().frame_count(), step_before) << "the game's own level stood still";
    EXPECT_EQ(read_text(data / game::Savemanager::file_name), save);
    EXPECT_EQ(read_text(data / std::string(engine::LocalAnalytics::file_name)), analytics);
    EXPECT_EQ(game::Gamemanager::instance.get(), controller) << "the game's level controller is back in charge";
    engine::GameObject* panel = host->world().find_by_name("GameOverPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->active_in_hierarchy());

    // Retry from the panel starts the level again.
    engine::GameObject* retry = panel->find_child("Retry Button");
    ASSERT_TRUE(retry && retry->get<engine::Button>());
    retry->get<engine::Button>()->on_click.invoke();
    // The pointers taken before the retry are read after it, so the level must restart with these
    // same objects still alive.
    for (int i = 0; i < 120; ++i) host->frame(engine::Time::fixed_delta);
    EXPECT_FALSE(controller->GameOver);
    EXPECT_FALSE(panel->active_in_hierarchy());
}

}  // namespace
}  // namespace app
