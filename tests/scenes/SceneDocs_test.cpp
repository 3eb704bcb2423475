/*
 * Compares the object tree printed in each listed scene page with the tree described from the
 * scene itself, then checks the page-editing functions on small texts in memory. The first test
 * builds the game content once and uses it for each page it reads from the source tree; the second
 * touches no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/scenedoc/SceneTree.h"

namespace game::test {
namespace {

// A file that cannot be opened gives an empty string here, not an error.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The object trees on the scene pages are the scenes' own: a change to a
// rig that leaves its page behind fails here.
TEST(ScenePages, ShowTheTreesTheRigsBuild) {
    engine::Log log;
    log.set_echo(false);
    Assets assets;
    const GameContent content = page_content(assets, log);
    for (const auto& page : scene_pages) {
        const std::string text = read(std::filesystem::path(BL_SOURCE_DIR) / "docs/scenes" / page.file);
        // A mismatch does not end the loop, so one run names each page that is behind.
        EXPECT_EQ(tree_in_page(text), describe_scene(page.scene, content))
            << "docs/scenes/" << page.file << " is behind its scene: run build/release/tools/scenedoc/scenedoc";
    }
}

TEST(ScenePages, ATreeIsReplacedInPlaceOrAddedAtTheEnd) {
    const std::string page = "# Scene\n\ntext\n";
    const std::string added = page_with_tree(page, "- A\n");
    EXPECT_EQ(tree_in_page(added), "- A\n");
    EXPECT_EQ(added.substr(0, page.size()), page);
    const std::string replaced = page_with_tree(added + "after\n", "- B\n  - C\n");
    EXPECT_EQ(tree_in_page(replaced), "- B\n  - C\n");
    EXPECT_NE(replaced.find("after\n"), std::string::npos);
    EXPECT_EQ(tree_in_page("no tree here"), "");
}

}  // namespace
}  // namespace game::test
