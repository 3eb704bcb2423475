/*
 * Starts whole headless games on good and spoiled content and judges them by their log and their
 * screenshots. The refusal tests expect start to return false with an error that names the file or
 * level at fault. The last test plays one script twice and compares the pictures. Each test keeps
 * its files in its own temporary folder, and the shipped assets are spoiled only in copies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameHost.h"
#include "platform/storage/AtomicFile.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

Options headless_in(const fs::path& dir) {
    Options o;
    o.headless = true;
    o.data_dir = (dir / "data").string();
    return o;
}

TEST(GameContent, ABrokenLevelFileStopsTheGameWithFileLevelAndField) {
    const test_support::TempFolder folder("content-broken");
    const fs::path& dir = folder.path();
    // A copy of the shipped assets with one level spoiled.
    fs::copy(BL_STAGED_ASSETS, dir / "assets", fs::copy_options::recursive);  // the manifest too
    // Opening the stream empties the copied file, so this text replaces the level whole.
    std::ofstream(dir / "assets/levels/02.json") << R"({"activelanes": "three", "heart": "No_hearts",
        "formation": "Combo1Formation", "Shootables_for_CURRENT_lvl": ["Red", "Red"], "NoOfShootableBottles": 2,
        "_Combo1count": 1, "targets": [{"colour": "Purple", "lane": 4, "y": 0.4}]})";
    Options o = headless_in(dir);
    // Without this the host would not be pointed at the spoiled copy.
    o.assets_dir = (dir / "assets").string();
    GameHost host(o);
    host.world().log().set_echo(false);
    EXPECT_FALSE(host.start(BL_GAME_EXECUTABLE));
    // The prefix ends at the field's name, which leaves the rest of the message free to change. At
    // least one match is enough.
    EXPECT_GE(host.world().log().count_prefix(
                  engine::LogLevel::Error, (dir / "assets/levels/02.json").string() + ": level 2: targets[0].colour"),
              1u);
}

// A broken economy file stops the game naming that file's part: the chest's
// mistakes are not the shop's.
TEST(GameContent, ABrokenShopOrChestFileIsNamedForWhatItIs) {
    const test_support::TempFolder folder("content-economy");
    const fs::path dir = folder.path();
    fs::copy(BL_STAGED_ASSETS, dir / "assets", fs::copy_options::recursive);
    const fs::path assets = dir / "assets";
    const std::string shop_line = "The shop in " + (assets / "shop.json").string() + " cannot be opened";
    const std::string chest_line = "The timed chest in " + (assets / "chest.json").string() + " cannot be opened";
    for (const char* broken : {"chest.json", "shop.json"}) {
        // Both files are put back on each pass. Otherwise the chest file broken in the first pass
        // would still be broken in the second, where no chest error may appear.
        fs::copy_file(fs::path(BL_STAGED_ASSETS) / "shop.json", assets / "shop.json",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(fs::path(BL_STAGED_ASSETS) / "chest.json", assets / "chest.json",
                      fs::copy_options::overwrite_existing);
        // The same text goes into either file, so only the file it lands in can decide which error
        // is logged.
        std::ofstream(assets / broken) << "{\"mstoWait\": 0}";
        Options o = headless_in(dir);
        o.assets_dir = assets.string();
        GameHost host(o);
        host.world().log().set_echo(false);
        EXPECT_FALSE(host.start(BL_GAME_EXECUTABLE));
        const bool chest = std::string(broken) == "chest.json";
        EXPECT_EQ(host.world().log().count(chest_line), chest ? 1u : 0u) << broken;
        EXPECT_EQ(host.world().log().count(shop_line), chest ? 0u : 1u) << broken;
    }
    fs::remove_all(dir);
}

TEST(GameContent, ALevelNumberPastTheLastIsRefused) {
    const test_support::TempFolder folder("content-level");
    const fs::path& dir = folder.path();
    Options o = headless_in(dir);
    o.level = 999;
    GameHost host(o);
    host.world().log().set_echo(false);
    EXPECT_FALSE(host.start(BL_GAME_EXECUTABLE));
    EXPECT_EQ(host.world().log().count_prefix(engine::LogLevel::Error, "There is no level 999"), 1u);
}

TEST(GameContent, TheSameScriptTwiceGivesTheSameScreenshot) {
    const test_support::TempFolder folder("content-script");
    const fs::path& dir = folder.path();
    std::ofstream(dir / "play.txt") << "wait 10\ntap lane 3\nwait 50\ntap lane 5\nwait 90\nscreenshot "
                                    << (dir / "shot.png").string() << "\n";
    std::vector<std::uint8_t> runs[2];
    for (auto& bytes : runs) {
        // The second run must not start from what the first one saved. On the first pass there is
        // nothing to remove, which is not an error.
        fs::remove_all(dir / "data");
        Options o = headless_in(dir);
        o.level = 4;
        o.script = (dir / "play.txt").string();
        GameHost host(o);
        host.world().log().set_echo(false);
        ASSERT_TRUE(host.start(BL_GAME_EXECUTABLE));
        EXPECT_EQ(host.run(), 0);
        // Both taps must have led to a hit, so two equal pictures of a level where nothing
        // happened cannot pass.
        EXPECT_EQ(host.world().log().count("collided"), 2u);
        std::string error;
        // Both runs write to the same path, so the bytes are read before the next pass overwrites
        // them.
        ASSERT_TRUE(engine::read_whole_file(dir / "shot.png", bytes, error)) << error;
    }
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace app
