/*
 * Starts the menu headless several times against one data folder and reads its Play label to see
 * which language won. The order matters: the starts before the settings file is written show the
 * default and the command line, the later ones the saved pick and the command line over it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UiText.h"
#include "presentation/LanguageChoice.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

// The menu's Play label after a headless start with `extra`, and how often
// the log named a language the game lacks.
struct Started {
    std::string play;
    std::size_t unknown = 0;
};

Started start_menu(const test_support::TempFolder& dir, const std::vector<std::string>& extra) {
    // The limit of 2 frames ends the run, as no script is given.
    std::vector<std::string> args{"--headless", "--frames", "2", "--scene", "1", "--data-dir", dir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    auto options = parse_command_line(args, error);
    EXPECT_TRUE(options) << error;
    if (!options) return {};
    GameHost host(*options);
    host.world().log().set_echo(false);
    EXPECT_TRUE(host.start(BL_GAME_EXECUTABLE));
    host.run();
    Started started;
    // A missing button or label leaves play empty, which fails the comparison with any expected
    // word.
    if (engine::GameObject* button = host.world().find_by_name("Play Button", true))
        if (auto* label = button->get_in_children<engine::UiText>(true)) started.play = label->text;
    started.unknown = host.world().log().count("There is no language xx; the game has en, de, fr, es, pt-BR, pl, ru");
    return started;
}

TEST(Language, HeadlessRunsAreEnglishUnlessToldOrPicked) {
    const test_support::TempFolder dir("language");
    const char* lang = std::getenv("LANG");
    // Copied because setenv may invalidate the pointer getenv returned; the old value is put back
    // at the end.
    const std::string old_lang = lang ? lang : "";
    ::setenv("LANG", "de_DE.UTF-8", 1);  // the system's language is not asked headless
    EXPECT_EQ(start_menu(dir, {}).play, "Play");
    EXPECT_EQ(start_menu(dir, {"--language", "de"}).play, "Spielen");
    const Started unknown = start_menu(dir, {"--language", "xx"});
    EXPECT_EQ(unknown.play, "Play");
    EXPECT_EQ(unknown.unknown, 1u);
    {
        // Saved while no host runs, so the next start reads the pick from the same folder.
        engine::Log log;
        log.set_echo(false);
        auto settings = engine::SettingsStore::open(dir.path() / engine::SettingsStore::file_name, log);
        settings.set_string(game::language_setting, "ru");
        ASSERT_TRUE(settings.save());
    }
    EXPECT_EQ(start_menu(dir, {}).play, "Играть");                      // the player's pick
    EXPECT_EQ(start_menu(dir, {"--language", "pt-BR"}).play, "Jogar");  // the command line over it
    if (lang)
        ::setenv("LANG", old_lang.c_str(), 1);
    else
        ::unsetenv("LANG");
}

}  // namespace
}  // namespace app
