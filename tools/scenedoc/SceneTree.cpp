/*
 * Renders a scene's object tree as an indented text list and keeps that list inside a marked block
 * of a page. A scene is loaded in a world of its own, ticked once, and its top objects are handed
 * to a recursive writer that folds neighbouring look-alikes into one line. The page functions are
 * a pair: one puts the tree between two markers inside a text fence, the other cuts the same text
 * out again, so a page can be compared with a fresh tree.
 */
#include "tools/scenedoc/SceneTree.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "levels/LevelFile.h"
#include "levels/TutorialPanels.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "scenes/RecordingServices.h"
#include "scenes/SceneList.h"

namespace game {
namespace {

// "engine::SpriteRenderer" and "game::(anonymous namespace)::TitleCard"
// both read as their last name.
std::string type_name(const engine::Behaviour& b) {
    const char* mangled = typeid(b).name();
    int status = 0;
    // The demangler returns memory from malloc, which the caller must release with free, hence the
    // deleter. If it fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    const auto last = name.rfind("::");
    return last == std::string::npos ? name : name.substr(last + 2);
}

// The line of `o` without its name, and its subtree: what makes siblings alike.
std::string look(const engine::GameObject& o) {
    std::string line;
    if (!o.tag().empty() && o.tag() != "Untagged") line += " [" + o.tag() + "]";
    if (!o.active_self()) line += " (inactive)";
    std::string behaviours;
    for (const engine::Behaviour* b : o.get_all<engine::Behaviour>())
        behaviours += (behaviours.empty() ? "" : ", ") + type_name(*b);
    if (!behaviours.empty()) line += ": " + behaviours;
    return line;
}

// Declared ahead because subtree and write call each other.
void write(const std::vector<engine::GameObject*>& siblings, int depth, std::string& out);

// The object's own name is left out but its descendants' names are in, so siblings may differ in
// name and still match, while a differently named child keeps them apart.
std::string subtree(const engine::GameObject& o, int depth) {
    std::string out;
    write(o.children(), depth + 1, out);
    return look(o) + "\n" + out;
}

void write(const std::vector<engine::GameObject*>& siblings, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    for (std::size_t i = 0; i < siblings.size();) {
        const engine::GameObject& first = *siblings[i];
        // Only neighbours are folded. Siblings A, B, C with equal shapes give i = 0 and j = 3, so
        // one line reads "A … C ×3" and A's children stand for all three. With a different object
        // between two alike ones, each gets its own line.
        const std::string shape = subtree(first, depth);
        std::size_t j = i + 1;
        while (j < siblings.size() && subtree(*siblings[j], depth) == shape) ++j;
        std::string name = first.name();
        if (j - i > 1) name += " … " + siblings[j - 1]->name() + " ×" + std::to_string(j - i);
        out += indent + "- " + name + look(first) + "\n";
        write(first.children(), depth + 1, out);
        i = j;
    }
}

// The scene's top objects in the order their trees were made.
std::vector<engine::GameObject*> roots(const engine::World& world) {
    std::vector<engine::GameObject*> found;
    // Top objects are reached by climbing from behaviours, so a tree without a single behaviour is
    // not listed. Each root is kept once, at the place where it was first met.
    for (engine::Behaviour* b : world.find_all<engine::Behaviour>(true)) {
        engine::GameObject* root = &b->game_object();
        while (root->parent()) root = root->parent();
        bool known = false;
        for (engine::GameObject* r : found) known = known || r == root;
        if (!known) found.push_back(root);
    }
    return found;
}

}  // namespace

std::string scene_tree(const engine::World& world) {
    std::string out;
    write(roots(world), 0, out);
    return out;
}

std::string describe_scene(int index, const GameContent& content) {
    engine::World world;
    world.log().set_echo(false);
    RecordingServices services(world.log());
    services.install(world);
    world.set_screen_size(540, 960);
    register_scenes(world, content);
    world.load_scene_now(index);
    // One frame runs before the tree is read, so the list shows the scene after its first step.
    // The reading must come before the shutdown below.
    world.tick(1.0 / 60.0);
    std::string tree = scene_tree(world);
    world.shutdown();
    return tree;
}

GameContent page_content(Assets& assets, engine::Log& log) {
    const std::filesystem::path root(BL_SOURCE_DIR);
    assets.load(root / "assets", log);
    GameContent content;
    // The content keeps a bare pointer, so the caller's assets must outlive it.
    content.assets = &assets;
    MusicTracks tracks;
    tracks.Easy = tracks.Medium = tracks.Intense = {"a", "b", "c"};
    std::vector<std::string> errors;
    content.levels = load_level_folder(root / "tests/scenes/levels", tracks, errors);
    load_economy(root / "assets", content, errors);
    if (auto tutorials = load_tutorial_panels(tutorial_panels_file(root / "assets"), errors))
        content.tutorials = std::move(*tutorials);
    content.watch_attempt = [] {};  // the game's panel has its Watch button
    // Load problems are logged, not thrown: the content is returned with whatever did load.
    for (const auto& e : errors) log.error(e);
    return content;
}

std::string tree_in_page(const std::string& page) {
    const auto begin = page.find(tree_begin);
    const auto end = page.find(tree_end);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return "";
    std::string block = page.substr(begin + tree_begin.size(), end - begin - tree_begin.size());
    // Inside a fenced block of its own.
    const auto open = block.find("```text\n");
    const auto close = block.rfind("```");
    if (open == std::string::npos || close == std::string::npos || close <= open) return "";
    // The opening fence with its newline is 8 characters. With it at 1 and the closing fence at
    // 13, the tree starts at 9 and is 13 - 1 - 8 = 4 characters long, such as "- A" and its
    // newline.
    return block.substr(open + 8, close - open - 8);
}

std::string page_with_tree(const std::string& page, const std::string& tree) {
    // The closing fence lands on a line of its own because a written tree ends in a newline.
    const std::string block = std::string(tree_begin) + "\n```text\n" + tree + "```\n" + std::string(tree_end);
    const auto begin = page.find(tree_begin);
    const auto end = page.find(tree_end);
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return page + (page.empty() || page.back() == '\n' ? "" : "\n") + "\n" + block + "\n";
    // The block brings its own markers, so the old ones are cut out with the old tree, and putting
    // the same tree in again leaves the page unchanged.
    return page.substr(0, begin) + block + page.substr(end + tree_end.size());
}

}  // namespace game
