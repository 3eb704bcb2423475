#pragma once
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "scenes/Assets.h"
#include "scenes/GameContent.h"

namespace game {

// The objects of the scene in `world`, one line each, indented under their
// parents: name, tag in brackets, "(inactive)", then the behaviours on it.
// Runs of siblings alike but for their names are written once
// ("Lane2 … Lane6 ×5"). The scene pages in docs/scenes show this tree.
std::string scene_tree(const engine::World& world);

// Builds scene `index` headless from `content` (no data folder), runs one
// frame so every start-up step has run, and describes it.
std::string describe_scene(int index, const GameContent& content);

// The scene pages and the scene each one shows.
struct ScenePage {
    int scene;
    const char* file;  // in docs/scenes
};
inline constexpr ScenePage scene_pages[] = {{0, "boot.md"}, {1, "menu.md"}, {2, "game.md"}};

// What the pages are drawn from: the shipped art, shop and chest, and the three test levels
// of tests/scenes/levels (they change less often than the shipped ones).
// Mistakes in them are logged to `log`.
GameContent page_content(Assets& assets, engine::Log& log);

// The scene tree kept in a scene page, between these two lines.
inline constexpr std::string_view tree_begin = "<!-- scene tree: written by the scenedoc tool -->";
inline constexpr std::string_view tree_end = "<!-- end of scene tree -->";

// The tree in `page`, or "" when the page has none.
std::string tree_in_page(const std::string& page);
// `page` with its tree replaced by `tree` (added at the end when it has none).
std::string page_with_tree(const std::string& page, const std::string& tree);

}  // namespace game
