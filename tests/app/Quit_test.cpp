#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

// A headless run that plays `script` from `scene` (2: level 1) and stops at
// its end or when the game quits; the host, to look at what it left.
struct ScriptedRun {
    test_support::TempFolder dir{"quit"};
    std::unique_ptr<GameHost> host;
    long long frames_left = 0;

    ScriptedRun(const std::string& script, int scene) {
        std::ofstream(dir.path() / "s.txt") << script;
        Options o;
        o.headless = true;
        o.data_dir = dir.path().string();
        o.script = (dir.path() / "s.txt").string();
        o.frames = 2000;
        if (scene == 2)
            o.level = 1;
        else
            o.scene = scene;
        host = std::make_unique<GameHost>(o);
        host->world().log().set_echo(false);
        EXPECT_TRUE(host->start(BL_GAME_EXECUTABLE));
        long long frames = 0;
        while (host->iterate()) ++frames;
        frames_left = o.frames - frames;
    }
    bool quit() const { return host->world().quit_requested(); }
    bool prompt_shown() const {
        const engine::GameObject* prompt = host->world().find_by_name("Quit Prompt", true);
        return prompt && prompt->active_in_hierarchy();
    }
};

// Escape on the menu asks "Quit the game?": No goes back to the menu,
// Yes ends the game; the Quit button asks the same.
TEST(Quitting, EscapeOnTheMenuAsksAndYesEndsTheGame) {
    {
        ScriptedRun run("wait 30\nkey Escape\nwait 3\n", 1);
        EXPECT_TRUE(run.prompt_shown());
        EXPECT_FALSE(run.quit());
    }
    {
        ScriptedRun run("wait 30\nkey Escape\nwait 3\ntap button No\nwait 3\n", 1);
        EXPECT_FALSE(run.prompt_shown());
        EXPECT_FALSE(run.quit());
    }
    {
        ScriptedRun run("wait 30\ntap button Quit\nwait 3\ntap button Yes\nwait 3\nwait 600\n", 1);
        EXPECT_TRUE(run.quit());
        EXPECT_GT(run.frames_left, 1000) << "the game ended at Yes, not at the end of the script";
    }
}

// Ctrl+Q ends the game from anywhere, mid-level too.
TEST(Quitting, CtrlQEndsTheGame) {
    for (int scene : {1, 2}) {
        SCOPED_TRACE(scene);
        ScriptedRun run("wait 30\nkey Ctrl+Q\nwait 600\n", scene);
        EXPECT_TRUE(run.quit());
        EXPECT_GT(run.frames_left, 1000);
    }
}

}  // namespace
}  // namespace app
