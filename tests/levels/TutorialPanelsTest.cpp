/*
 * Checks the tutorial panel file from three sides: the shipped assets, JSON texts built in memory,
 * and a level folder written to disk. The in-memory cases start from the one valid panel of
 * one_panel(), spoil it in one way and compare the message that comes back. Errors travel in a
 * vector of strings that the caller owns and the loader fills, so a test can read both the result
 * and the reasons. The last two tests go on to the levels that name a panel.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "levels/LevelFile.h"
#include "levels/TutorialPanels.h"
#include "platform/gfx/SpriteSheet.h"
#include "tests/progress/TempFolder.h"

namespace game {
namespace {

using nlohmann::json;

const std::filesystem::path assets = std::filesystem::path(BL_SOURCE_DIR) / "assets";

// One valid panel, built afresh on every call so that a test may spoil its copy. Its two lines
// matter: the empty-line case overwrites lines[1], and a single push_back is enough to go over the
// limit of two.
json one_panel() {
    return json::parse(R"({"panels": [{"name": "ThrowTutorial", "picture": "tutorial_throw",
                                       "lines": ["Tap a lane", "to throw"]}]})");
}

// Passes the JSON through as text, as a file on disk would arrive, and hands back only the
// messages. On the way it checks that a result is present exactly when the error list is empty.
std::vector<std::string> errors_of(const json& file) {
    std::vector<std::string> errors;
    auto panels = parse_tutorial_panels(file.dump(), "tutorials.json", errors);
    EXPECT_EQ(panels.has_value(), errors.empty()) << "a refused file says why, a good one says nothing";
    return errors;
}

TEST(TutorialPanels, TheShippedPanelsLoadAndTheirPicturesExist) {
    std::vector<std::string> errors;
    auto panels = load_tutorial_panels(tutorial_panels_file(assets), errors);
    ASSERT_TRUE(panels) << errors.front();
    const auto sheet = engine::load_sprite_sheet(assets / "sprites" / "tutorials.txt");
    EXPECT_TRUE(sheet.ok()) << sheet.errors().front();
    for (const auto& p : panels->panels) EXPECT_TRUE(sheet.contains(p.picture)) << p.name << ": " << p.picture;
    // One panel for each thing a new player must learn.
    for (const char* name : {"ThrowTutorial", "ComboTutorial", "HeartsTutorial", "SwitchTutorial", "WildcardTutorial",
                             "BombTutorial", "MovingTutorial", "LanesTutorial"})
        EXPECT_TRUE(panels->find(name)) << name;
}

TEST(TutorialPanels, AGoodPanelReadsAsWritten) {
    std::vector<std::string> errors;
    auto panels = parse_tutorial_panels(one_panel().dump(), "tutorials.json", errors);
    ASSERT_TRUE(panels);
    ASSERT_EQ(panels->panels.size(), 1u);
    EXPECT_EQ(panels->panels[0].picture, "tutorial_throw");
    EXPECT_EQ(panels->panels[0].lines, (std::vector<std::string>{"Tap a lane", "to throw"}));
}

TEST(TutorialPanels, MistakesNameTheFileThePanelAndTheField) {
    // error holds just the beginning of the expected message, so a case can leave open the wording
    // that follows, as the too-wide line does after "is ".
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::string error;
    };
    const std::string panel = "tutorials.json: panel \"ThrowTutorial\": ";
    const Case cases[] = {
        {"no lines", [](json& f) { f["panels"][0].erase("lines"); }, panel + "lines: missing"},
        {"three lines", [](json& f) { f["panels"][0]["lines"].push_back("more"); },
         panel + "lines: expected a list of one or two lines"},
        {"an empty line", [](json& f) { f["panels"][0]["lines"][1] = ""; }, panel + "lines[1]: an empty line"},
        {"a line too wide", [](json& f) { f["panels"][0]["lines"][0] = "Tap any lane you like to throw"; },
         panel + "lines[0]: \"Tap any lane you like to throw\" is "},
        {"a character the font lacks", [](json& f) { f["panels"][0]["lines"][0] = "Tap\ta lane"; },
         panel + "lines[0]: the game's font has no"},
        {"no picture", [](json& f) { f["panels"][0].erase("picture"); }, panel + "picture: missing"},
        {"an unknown field", [](json& f) { f["panels"][0]["colour"] = "red"; }, panel + "colour: "},
        {"a name given twice", [](json& f) { f["panels"].push_back(f["panels"][0]); },
         panel + "name: is given to two panels"},
        {"a name with a line break given twice",
         [](json& f) {
             // The message must show this line break as a backslash and an n, so that one error
             // stays on one line.
             f["panels"][0]["name"] = "Two\nlines";
             f["panels"].push_back(f["panels"][0]);
         },
         "tutorials.json: panel \"Two\\nlines\": name: is given to two panels"},
        {"no name", [](json& f) { f["panels"][0].erase("name"); }, "tutorials.json: panels[0]: name: missing"},
        {"a panel that is no object", [](json& f) { f["panels"][0] = 3; },
         "tutorials.json: panels[0]: expected a panel"},
        {"no list", [](json& f) { f["panels"] = "all"; }, "tutorials.json: panels: expected a list"},
    };
    for (const auto& c : cases) {
        json file = one_panel();
        c.change(file);
        auto errors = errors_of(file);
        // One mistake must give one message, without others in its wake; the line below also needs
        // an element to read.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        // rfind from position 0 can match only at the very start, so 0 means the message begins
        // with the expected text.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << c.what << ": " << errors[0];
    }
}

TEST(TutorialPanels, ALevelNamingAnUnknownPanelIsRefusedWithFileLevelAndField) {
    std::vector<std::string> errors;
    auto panels = parse_tutorial_panels(one_panel().dump(), "tutorials.json", errors);
    ASSERT_TRUE(panels);
    std::vector<LevelSpec> levels(3);
    for (int i = 0; i < 3; ++i) {
        levels[static_cast<std::size_t>(i)].file = "levels/0" + std::to_string(i + 1) + ".json";
        levels[static_cast<std::size_t>(i)].number = i + 1;
    }
    // One name that exists, one unlike anything in the file, and one that differs in case alone
    // and must still be refused.
    levels[0].TutorialPaneltoShow = "ThrowTutorial";
    levels[1].TutorialPaneltoShow = "ComboTutorial";
    levels[2].TutorialPaneltoShow = "throwtutorial";
    // Two of the three levels fail, and their messages keep the order of the levels. The near miss
    // gets a suggestion, the other the list of known names.
    EXPECT_EQ(check_tutorial_names(levels, *panels, errors), 2u);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "levels/02.json: level 2: TutorialPaneltoShow: unknown tutorial panel \"ComboTutorial\" "
                          "(one of: ThrowTutorial)",
                          "levels/03.json: level 3: TutorialPaneltoShow: unknown tutorial panel \"throwtutorial\" "
                          "(did you mean \"ThrowTutorial\"?)",
                      }));
}

// The game's own loading: a level that names a panel the panel file lacks
// stops the game, so does a broken panel file.
TEST(TutorialPanels, TheGamesLevelsAreCheckedAgainstThePanelFile) {
    TempFolder temp;
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before load_levels reads it. Writing the same path again replaces the old content.
    auto write = [](const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    write(temp.path() / "music" / "tracks.json", R"({"Easy": ["a"], "Medium": ["b"], "Intense": ["c"]})");
    json level = json::parse(R"({"activelanes": "one", "heart": "No_hearts", "formation": "Combo1Formation",
        "Shootables_for_CURRENT_lvl": ["Red", "Red"], "_Combo1count": 1, "ShowTutorial": true,
        "TutorialPaneltoShow": "ThrowTutorial",
        "targets": [{"colour": "Red", "lane": 4, "y": 0.4}, {"colour": "Red", "lane": 4, "y": 0.85},
                    {"colour": "Red", "lane": 4, "y": 1.3}]})");
    write(temp.path() / "levels" / "01.json", level.dump());
    std::vector<std::string> errors;
    EXPECT_TRUE(load_levels(temp.path(), errors).empty()) << "no panel file: the level names nothing there is";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("level 1: TutorialPaneltoShow: unknown tutorial panel \"ThrowTutorial\""),
              std::string::npos)
        << errors[0];

    write(tutorial_panels_file(temp.path()), "{\"panels\": [");
    errors.clear();
    EXPECT_TRUE(load_levels(temp.path(), errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("tutorials.json: bad JSON"), std::string::npos) << errors[0];

    // The level file stays the same through all three loads; only the panel file changes, from
    // absent to cut off in mid-list to valid. Success here shows that the earlier refusals came
    // from the panels alone.
    write(tutorial_panels_file(temp.path()), one_panel().dump());
    errors.clear();
    TutorialPanels panels;
    EXPECT_EQ(load_levels(temp.path(), errors, &panels).size(), 1u) << errors.front();
    EXPECT_TRUE(panels.find("ThrowTutorial"));
}

}  // namespace
}  // namespace game
