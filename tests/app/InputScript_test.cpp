#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameHost.h"
#include "scenes/SceneList.h"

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
    ASSERT_EQ(script.commands().size(), 7u);
    EXPECT_EQ(script.commands()[1].kind, ScriptCommand::Kind::TapLane);
    EXPECT_EQ(script.commands()[1].count, 4);
    EXPECT_EQ(script.commands()[2].point, (engine::Vec2{54, 120}));
    EXPECT_EQ(script.commands()[6].file, "out.png");

    const std::pair<const char*, const char*> bad[] = {
        {"wait\n", "s.txt:1: wait takes"},
        {"wait -3\n", "s.txt:1: wait takes"},
        {"\ntap lane 9\n", "s.txt:2: tap lane"},
        {"tap 5\n", "s.txt:1: tap takes"},
        {"jump 3\n", "s.txt:1: unknown command"},
        {"back now\n", "s.txt:1: unexpected"},
        {"screenshot\n", "s.txt:1: screenshot takes"},
    };
    for (const auto& [text, start] : bad) {
        EXPECT_FALSE(script.parse(text, "s.txt", error)) << text;
        EXPECT_EQ(error.rfind(start, 0), 0u) << error;
    }
}

TEST(InputScript, ATapOnThePlayButtonOpensTheGame) {
    auto dir = std::filesystem::temp_directory_path() / ("bl-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "play.txt") << "wait 100\ntap 54 132\nwait 35\n";
    Options o;
    o.headless = true;
    o.data_dir = dir.string();
    o.script = (dir / "play.txt").string();
    GameHost host(o);
    host.world().log().set_echo(false);
    ASSERT_TRUE(host.start(BL_SOURCE_DIR "/app/bottle-lanes"));
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(host.world().active_scene(), game::game_scene);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
