#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelSpec.h"

// The tutorial panels: one file, <assets>/tutorials/tutorials.json, that
// lists every panel a level can name in its "TutorialPaneltoShow". Each
// panel is a picture from the sprite files and one or two short lines:
//
//     {"panels": [
//         {"name": "ThrowTutorial", "picture": "tutorial_throw",
//          "lines": ["Tap a lane to", "throw a bottle"]}
//     ]}
//
// Mistakes are reported like the level files' ones, naming the file, the
// panel and the field.
namespace game {

struct TutorialPanelSpec {
    std::string name;                // the panel's object in the game scene
    std::string picture;             // a sprite name
    std::vector<std::string> lines;  // one or two
};

struct TutorialPanels {
    // The panel text's width in art pixels, in the game's font at scale 1.
    static constexpr int max_line_pixels = 88;
    static constexpr std::size_t max_lines = 2;

    std::vector<TutorialPanelSpec> panels;

    const TutorialPanelSpec* find(std::string_view name) const;
    std::vector<std::string_view> names() const;
};

// The panel file's text; `file` names it in messages. Nothing when it has
// mistakes.
std::optional<TutorialPanels> parse_tutorial_panels(std::string_view text, const std::string& file,
                                                    std::vector<std::string>& errors);
std::optional<TutorialPanels> load_tutorial_panels(const std::filesystem::path& file, std::vector<std::string>& errors);

// Where the game keeps the panel file inside its assets folder.
std::filesystem::path tutorial_panels_file(const std::filesystem::path& assets_folder);

// Every level's TutorialPaneltoShow names one of `panels` (or is empty).
// Returns the number of mistakes reported.
std::size_t check_tutorial_names(const std::vector<LevelSpec>& levels, const TutorialPanels& panels,
                                 std::vector<std::string>& errors);

}  // namespace game
