// The words on the game's screens come from the language tables: none is
// written into a scene, and a change of language in the options reaches
// every shown text at once.
#include <cctype>
#include <set>
#include <string>

#include "GameSceneFixture.h"
#include "levels/SceneIndices.h"
#include "platform/storage/ContentFileText.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "presentation/GameTexts.h"
#include "presentation/LanguageChoice.h"
#include "presentation/ShownText.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

engine::Texts shipped_texts() {
    std::vector<std::string> errors;
    engine::Texts texts = load_game_texts(engine::AssetFolder::scan(fs::path(BL_SOURCE_DIR) / "assets"), errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return texts;
}

bool has_letters(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

class GameSceneTexts : public GameSceneFixture {
protected:
    void SetUp() override { world.services().texts = &texts; }

    // Every text with words in it on an object of the scene (shown or not)
    // that was not said from a table.
    std::vector<std::string> unsaid_words() {
        std::set<std::string> names;  // the content's own names, said from a table when it has them
        for (const auto& item : content.shop) names.insert(item.name);
        std::vector<std::string> found;
        for (engine::UiText* t : world.find_all<engine::UiText>(true))
            if (has_letters(t->text) && t->said_key.empty() && !names.count(t->text))
                found.push_back(t->game_object().name() + ": \"" + t->text + "\"");
        return found;
    }
    // The text on `object`, or on the first text below it, `object` named
    // as it stands below `parent`.
    std::string text_of(std::string_view parent, std::string_view object) {
        engine::GameObject* p = world.find_by_name(parent, true);
        engine::GameObject* o = p ? p->find_child(object) : nullptr;
        auto* t = o ? o->get_in_children<engine::UiText>(true) : nullptr;
        return t ? t->text : "(no " + std::string(object) + ")";
    }
    std::string title() { return text_of("LevelSelectScreen", "Title"); }
    std::string options(std::string_view object) { return text_of("Options Menu", object); }
    void press_language() {
        named<engine::Button>("Language Switch")->click();
        run(1);
    }

    engine::Texts texts = shipped_texts();
};

// Every letter of every table is drawn from the font, none as the box.
TEST(ShippedTexts, TheFontHasEveryLetterOfEveryTable) {
    engine::Log log;
    log.set_echo(false);
    Assets assets;
    assets.load(fs::path(BL_SOURCE_DIR) / "assets", log);
    const engine::Texts texts = shipped_texts();
    for (const std::string& code : texts.languages()) {
        std::vector<std::string> errors;
        const fs::path file = fs::path(BL_SOURCE_DIR) / "assets" / text_folder / (code + ".json");
        auto text = engine::read_content_file(file, errors);
        ASSERT_TRUE(text) << file;
        auto table = engine::parse_text_table(*text, file.string(), errors);
        ASSERT_TRUE(table) << file;
        for (const auto& [key, words] : table->texts)
            for (char32_t c : assets.font().missing_glyphs(words))
                ADD_FAILURE() << code << " " << key << ": no glyph for U+" << std::hex << std::uppercase
                              << static_cast<std::uint32_t>(c) << " in \"" << words << "\"";
    }
}

TEST_F(GameSceneTexts, NoSceneWritesItsOwnWords) {
    for (const char* language : {"en", "ru"}) {
        ASSERT_TRUE(texts.set_language(language));
        content.watch_attempt = [] {};  // the level-failed panel's Watch button too
        open(fs::path(BL_SOURCE_DIR) / "assets/levels", -1);
        run(2);
        for (const auto& w : unsaid_words()) ADD_FAILURE() << language << ", game scene: " << w;
        world.load_scene_now(menu_scene);
        run(2);
        for (const auto& w : unsaid_words()) ADD_FAILURE() << language << ", menu scene: " << w;
        world.shutdown();
    }
}

TEST_F(GameSceneTexts, TheLanguageButtonChangesEveryShownTextAtOnceAndIsKept) {
    open(fs::path(BL_SOURCE_DIR) / "assets/levels", -1);
    run(2);
    world.find_by_name("Options Menu", true)->set_active(true);
    run(1);
    EXPECT_EQ(title(), "Choose a level");
    EXPECT_EQ(options("Language Switch"), "English");
    // A text set to other words since its key was said keeps them.
    engine::UiText* notice = named<engine::UiText>("Locked Notice");
    ASSERT_NE(notice, nullptr);
    show_said(*notice, "levels.locked", {{"level", "3"}});
    EXPECT_EQ(notice->text, "Win level 3 first");
    engine::UiText* counter = named<engine::UiText>("Page Counter");
    const std::string pages = counter->text;

    press_language();
    EXPECT_EQ(texts.language(), "de");
    EXPECT_EQ(services.settings.get_string(language_setting), "de");
    EXPECT_EQ(options("Language Switch"), "Deutsch");
    EXPECT_EQ(options("Close Button"), "Zurück");
    EXPECT_EQ(title(), "Wähle ein Level");               // behind the options
    EXPECT_EQ(notice->text, "Erst Level 3 gewinnen");    // its number kept
    EXPECT_EQ(text_of("PausePanel", "Title"), "Pause");  // a panel not shown
    EXPECT_EQ(counter->text, pages);

    notice->text = "something else";
    for (int i = 0; i < 5; ++i) press_language();
    EXPECT_EQ(texts.language(), "ru");
    EXPECT_EQ(title(), "Уровни");
    EXPECT_EQ(notice->text, "something else");
    press_language();
    EXPECT_EQ(texts.language(), "en");  // round again
    EXPECT_EQ(title(), "Choose a level");
}

TEST_F(GameSceneTexts, ALossReasonAndACountedTextAreSaidInTheLanguageInUse) {
    ASSERT_TRUE(texts.set_language("pl"));
    open(fs::path(BL_SOURCE_DIR) / "assets/levels", 0);
    run(2);
    EXPECT_EQ(named<engine::UiText>("Level Number")->text, "Poziom 1");
    gm().SetGameOver(Gamemanager::LossReason::EndLine);
    run_seconds(0.6);
    EXPECT_EQ(world.find_by_name("GameOverPanel", true)->find_child("Hint")->get<engine::UiText>()->text,
              "Butelki doszły do linii");
}

}  // namespace
}  // namespace game::test
