// scenedoc — writes the scene tree of every scene page in docs/scenes from
// the scenes as their rigs build them. The scene tests fail when a page and
// its scene differ; run this after changing a scene.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/scenedoc/SceneTree.h"

int main() {
    engine::Log log;
    game::Assets assets;
    const game::GameContent content = game::page_content(assets, log);
    const std::filesystem::path pages = std::filesystem::path(BL_SOURCE_DIR) / "docs" / "scenes";
    for (const auto& page : game::scene_pages) {
        const std::filesystem::path file = pages / page.file;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string updated = game::page_with_tree(text.str(), game::describe_scene(page.scene, content));
        std::ofstream out(file, std::ios::trunc);
        out << updated;
        if (!out) {
            std::fprintf(stderr, "scenedoc: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s\n", file.string().c_str());
    }
    return 0;
}
