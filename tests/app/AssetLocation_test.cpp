/*
 * Checks the order in which the game looks for its assets, using a temporary tree and environment
 * variables that point into it. The first test compares the bare candidate list, then creates
 * asset folders one at a time, so its later checks depend on the folders made before them. The
 * second starts a headless host where no assets exist and reads its log.
 */
#include "app/AssetLocation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/GameHost.h"
#include "tests/app/WindowedGameHost.h"
#include "tests/platform/storage/TestFolders.h"

namespace app {
namespace {

namespace fs = std::filesystem;

using Env = engine::testing::ScopedEnv;

// The manifest alone makes a folder count as an asset folder here: the level it lists is not
// created, yet the lookups below succeed.
void make_assets(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / engine::AssetFolder::manifest_name) << "levels/01.json\n";
}

TEST(AssetLocation, BesideTheProgramThenTheDataFoldersAndNeverTheSourceTree) {
    const test_support::TempFolder root("locate");
    Env home("XDG_DATA_HOME", (root / "home").string());
    // The relative entry in the middle must be skipped, while the absolute ones on either side
    // keep their order.
    Env dirs("XDG_DATA_DIRS", (root / "usr/local/share").string() + ":relative/share:" + (root / "usr/share").string());
    Env no_override("BOTTLE_LANES_ASSETS", std::nullopt);
    const fs::path bin = root / "prefix/bin";
    EXPECT_EQ(asset_folder_candidates("", bin),
              (std::vector<fs::path>{root / "prefix/share/bottle-lanes/assets", bin / "assets",
                                     root / "home/bottle-lanes/assets", root / "usr/local/share/bottle-lanes/assets",
                                     root / "usr/share/bottle-lanes/assets"}));

    std::string error;
    // Nothing has been created yet, so the search runs through to its last candidate, which the
    // error must name.
    EXPECT_FALSE(find_asset_folder("", bin, error));
    EXPECT_NE(error.find((root / "usr/share/bottle-lanes/assets").string()), std::string::npos) << error;
    EXPECT_EQ(error.find(BL_SOURCE_DIR), std::string::npos) << "the source tree is no place to look";

    make_assets(root / "usr/share/bottle-lanes/assets");
    auto found = find_asset_folder("", bin, error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(found->root(), root / "usr/share/bottle-lanes/assets");
    // The last candidate still exists, so this shows that the earlier one wins when both are
    // there.
    make_assets(root / "prefix/share/bottle-lanes/assets");
    EXPECT_EQ(find_asset_folder("", bin, error)->root(), root / "prefix/share/bottle-lanes/assets");

    // A games layout (games/ and share/games/) looks in its own data folder
    // first, then where a build tree stages the files.
    EXPECT_EQ(asset_folder_candidates("", root / "prefix/games", "../share/games"),
              (std::vector<fs::path>{root / "prefix/share/games/bottle-lanes/assets",
                                     root / "prefix/share/bottle-lanes/assets", root / "prefix/games/assets",
                                     root / "home/bottle-lanes/assets", root / "usr/local/share/bottle-lanes/assets",
                                     root / "usr/share/bottle-lanes/assets"}));

    // --assets is the one place looked at when given.
    EXPECT_EQ(asset_folder_candidates("elsewhere", bin), std::vector<fs::path>{"elsewhere"});
    // Two usable folders exist by now, but a given folder without assets must fail and not fall
    // back to them.
    EXPECT_FALSE(find_asset_folder((root / "home").string(), bin, error));
}

TEST(AssetLocation, AGameWithoutItsFilesSaysWhereItLookedAndStops) {
    const test_support::TempFolder root("nofiles");
    Env home("XDG_DATA_HOME", (root / "home").string());
    Env dirs("XDG_DATA_DIRS", (root / "share").string());
    Options o;
    o.headless = true;
    o.data_dir = (root / "data").string();
    GameHost host(o);
    host.world().log().set_echo(false);
    EXPECT_FALSE(host.start(root / "bin/bottle-lanes"));
    EXPECT_EQ(host.world().log().count_prefix(engine::LogLevel::Error, "The game's files were not found"), 1u);
}

}  // namespace
}  // namespace app
