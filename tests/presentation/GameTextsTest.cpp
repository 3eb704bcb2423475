/*
 * Checks the language tables the game ships with, then how load_game_texts copes with bad ones.
 * The ShippedTexts tests read the real asset files and compare each table with English, and
 * English with the built-in words and the tutorials file. The BrokenTables tests write their own
 * tables into a temporary folder and expect the built-in English to fill whatever is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/storage/ContentFileText.h"
#include "presentation/GameTexts.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const fs::path shipped = fs::path(BL_SOURCE_DIR) / "assets";

// A file that can't be read or parsed fails the test with the first error as its message, then
// yields an empty table so that the caller can carry on.
engine::TextTableFile read_table(const std::string& code) {
    std::vector<std::string> errors;
    const fs::path file = shipped / text_folder / (code + ".json");
    auto text = engine::read_content_file(file, errors);
    auto table = text ? engine::parse_text_table(*text, file.string(), errors) : std::nullopt;
    EXPECT_TRUE(table) << (errors.empty() ? file.string() : errors[0]);
    return table ? *table : engine::TextTableFile{};
}

TEST(ShippedTexts, EveryTableHasEnglishsKeysWithTheSamePlaceholders) {
    const engine::TextTable english = read_table("en").texts;
    for (const char* code : shipped_languages) {
        const engine::TextTableFile table = read_table(code);
        EXPECT_FALSE(table.language.empty()) << code;
        for (const auto& [key, text] : english) {
            auto it = table.texts.find(key);
            // Going on to the next key keeps the end iterator from being dereferenced and lets one
            // run report all the missing keys.
            if (it == table.texts.end()) {
                ADD_FAILURE() << code << " lacks " << key;
                continue;
            }
            // A translation of hud.level without its level placeholder would have nowhere to show
            // the number.
            EXPECT_EQ(engine::placeholders_of(it->second), engine::placeholders_of(text))
                << code << " " << key << ": \"" << it->second << "\"";
        }
        for (const auto& [key, text] : table.texts)
            EXPECT_TRUE(english.contains(key)) << code << " has " << key << ", which English lacks";
    }
}

TEST(ShippedTexts, TheBuiltInEnglishIsTheEnglishTable) {
    // The whole maps are compared, so an edit to en.json needs the same edit in
    // built_in_english().
    EXPECT_EQ(built_in_english(), read_table("en").texts);
}

// The tutorials file keeps each panel's English lines for its designer;
// the table says them.
TEST(ShippedTexts, TheEnglishTutorialLinesAreTheTutorialFilesLines) {
    std::ifstream in(shipped / "tutorials/tutorials.json");
    const auto tutorials = nlohmann::json::parse(in);
    const engine::TextTable english = read_table("en").texts;
    std::size_t lines = 0;
    for (const auto& panel : tutorials.at("panels"))
        for (std::size_t i = 0; i < panel.at("lines").size(); ++i, ++lines) {
            // Keys count lines from 1: the first line of a panel named Intro would be
            // tutorial.Intro.1.
            const std::string key = "tutorial." + panel.at("name").get<std::string>() + "." + std::to_string(i + 1);
            // Has to stop the test here, since at() below throws on a missing key.
            ASSERT_TRUE(english.contains(key)) << key;
            EXPECT_EQ(english.at(key), panel.at("lines")[i].get<std::string>()) << key;
        }
    // Without this, a file with no panels would pass with nothing compared.
    EXPECT_GT(lines, 0u);
}

// Each test its own folder: ctest runs the two side by side.
class BrokenTables : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder / text_folder); }
    void write(const std::string& code, const std::string& json) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream(folder / text_folder / (code + ".json")) << json;
    }
    test_support::TempFolder scratch{"text-tables"};
    // Must stay declared after scratch, whose path it is initialised from.
    fs::path folder = scratch.path();
};

TEST_F(BrokenTables, ABrokenTableIsLeftOutAndItsTextsComeFromEnglish) {
    write("en", R"({"language": "English", "texts": {"menu.play": "Play!"}})");
    // The JSON breaks off before the value, so parsing has to fail.
    write("de", R"({"language": "Deutsch", "texts": {"menu.play": )");
    std::vector<std::string> errors;
    engine::Texts texts = load_game_texts(engine::AssetFolder::scan(folder), errors);
    EXPECT_FALSE(texts.has("de"));
    EXPECT_FALSE(texts.set_language("de"));
    EXPECT_EQ(texts.text("menu.play"), "Play!");
    EXPECT_EQ(texts.text("menu.quit"), "Quit");  // not in the table: built in
    bool named = false;
    for (const auto& e : errors) named = named || e.find("de.json") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(BrokenTables, WithNoTableAtAllTheGameStillShowsItsEnglishWords) {
    std::vector<std::string> errors;
    engine::Texts texts = load_game_texts(engine::AssetFolder::scan(folder), errors);
    EXPECT_EQ(texts.languages(), std::vector<std::string>{"en"});
    EXPECT_EQ(texts.text("menu.play"), "Play");
    EXPECT_EQ(texts.text("hud.level", {{"level", "7"}}), "Level 7");
    EXPECT_FALSE(errors.empty());
}

}  // namespace
}  // namespace game
