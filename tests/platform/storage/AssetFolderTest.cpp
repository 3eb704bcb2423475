/*
 * Checks that an AssetFolder offers only the files its manifest names, and reads them only if they
 * are regular files within a size limit. The fixture writes real files into a temporary folder,
 * which the tests open through its manifest or with a list of names given directly. Failures come
 * back as false or an empty result, with the reason in an error string. The last test compares the
 * folder staged by the build with the source assets.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/storage/AssetFolder.h"
#include "tests/platform/storage/TestFolders.h"

namespace engine {
namespace {

class AssetFolderTest : public ::testing::Test {
protected:
    // Creates the folders in between first, since an output stream does not make them.
    void put(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((folder.path() / file).parent_path());
        std::ofstream(folder / file) << text;
    }
    testing::TempFolder folder;
};

TEST_F(AssetFolderTest, TheManifestListsTheFilesAndNothingOutsideTheFolder) {
    put("levels/02.json", "{}");
    put("levels/01.json", "{}");
    put("levels/old/03.json", "{}");
    put("sprites/a.txt", "sprite");
    // The list is out of order and mixes a Windows line ending, a blank line, an absolute path and
    // a path that climbs out of the folder. The last three are dropped without failing the open,
    // and the rest come back sorted.
    put(AssetFolder::manifest_name,
        "sprites/a.txt\r\nlevels/02.json\nlevels/01.json\nlevels/old/03.json\n\n/etc/passwd\n../secret\n");
    std::string error;
    auto assets = AssetFolder::open(folder.path(), error);
    ASSERT_TRUE(assets) << error;
    EXPECT_EQ(assets->files(),
              (std::vector<std::string>{"levels/01.json", "levels/02.json", "levels/old/03.json", "sprites/a.txt"}));
    // Looks in the named folder only: levels/old/03.json is listed above but not found here.
    EXPECT_EQ(assets->files_in("levels", ".json"), (std::vector<std::string>{"levels/01.json", "levels/02.json"}));
    EXPECT_TRUE(assets->files_in("music", ".json").empty());
    std::string text;
    ASSERT_TRUE(assets->read_text("sprites/a.txt", text, error)) << error;
    EXPECT_EQ(text, "sprite");
}

TEST_F(AssetFolderTest, AFolderWithoutAManifestIsNotTheGamesFiles) {
    put("levels/01.json", "{}");
    std::string error;
    EXPECT_FALSE(AssetFolder::open(folder.path(), error));
    EXPECT_NE(error.find(AssetFolder::manifest_name), std::string::npos) << error;
}

TEST_F(AssetFolderTest, OnlyRegularFilesOfBoundedSizeAreRead) {
    put("big.txt", std::string(2000, 'x'));
    ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir.json");
    // Built from a plain list of names, with no manifest involved, so it can name things that are
    // not files or do not exist. They are found out only on reading.
    const AssetFolder assets(folder.path(), {"big.txt", "pipe.json", "dir.json", "gone.json"});
    const std::pair<const char*, const char*> refused[] = {
        {"pipe.json", "it is a named pipe, not a file"},  // would block for ever
        {"dir.json", "it is a folder, not a file"},
        {"gone.json", "cannot open"},
    };
    for (const auto& [file, why] : refused) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(assets.read(file, bytes, error)) << file;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The limit is inclusive: 2000 bytes are too many for a limit of 1000 but pass with a limit of
    // 2000.
    EXPECT_FALSE(assets.read("big.txt", bytes, error, 1000));
    EXPECT_NE(error.find("larger than 1000 bytes"), std::string::npos) << error;
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(assets.read("big.txt", bytes, error, 2000)) << error;
    EXPECT_EQ(bytes.size(), 2000u);
}

// The build stages the shipped files with a manifest that lists them all.
TEST(StagedAssets, TheManifestListsEveryShippedFile) {
    std::string error;
    auto staged = AssetFolder::open(BL_STAGED_ASSETS, error);
    ASSERT_TRUE(staged) << error;
    // Equality works both ways: a source file left out of the manifest fails, and so does a
    // manifest entry with no source file.
    EXPECT_EQ(staged->files(), AssetFolder::scan(std::filesystem::path(BL_SOURCE_DIR) / "assets").files());
    // Two empty lists would also be equal, so one known file is asked for by name.
    EXPECT_TRUE(staged->contains("levels/01.json"));
}

}  // namespace
}  // namespace engine
