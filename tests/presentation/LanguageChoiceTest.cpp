/*
 * Checks which language the game starts in and which one comes next when the player switches. The
 * fixture registers three tables without texts, as only their codes matter, and start() stores a
 * pick before asking for the choice.
 */
#include <gtest/gtest.h>

#include "platform/storage/SettingsStore.h"
#include "presentation/LanguageChoice.h"

namespace game {
namespace {

struct LanguageChoiceTest : ::testing::Test {
    LanguageChoiceTest() : settings(engine::SettingsStore::in_memory(log)), texts(engine::TextTable{}) {
        log.set_echo(false);
        for (const char* code : {"en", "de", "pt-BR"}) texts.add(code, {code, {}});
    }
    std::string start(std::string_view asked, std::string_view stored, const std::vector<std::string>& system) {
        settings.set_string(language_setting, stored);
        return starting_language(texts, asked, &settings, system, log);
    }
    // Declared before settings, which is constructed with it.
    engine::Log log;
    engine::SettingsStore settings;
    engine::Texts texts;
};

TEST_F(LanguageChoiceTest, TheCommandLineThenThePlayersPickThenTheSystemThenEnglish) {
    EXPECT_EQ(start("pt-BR", "de", {"de"}), "pt-BR");
    EXPECT_EQ(start("", "de", {"pt-BR"}), "de");
    // No table fits ja-JP, so the next system language is tried; pt-PT then settles for pt-BR, the
    // same language from another region.
    EXPECT_EQ(start("", "", {"ja-JP", "pt-PT"}), "pt-BR");
    EXPECT_EQ(start("", "", {"ja-JP"}), "en");
    EXPECT_EQ(starting_language(texts, "", nullptr, {}, log), "en");
}

TEST_F(LanguageChoiceTest, ACodeWithNoTableIsLoggedAndPassedOver) {
    EXPECT_EQ(start("xx", "", {"de-CH"}), "de");
    EXPECT_EQ(start("", "klingon", {}), "en");
    const auto& lines = log.lines();
    ASSERT_GE(lines.size(), 2u);
    // Each of the two calls logs one line, so the message about xx is second from the end.
    EXPECT_NE(lines[lines.size() - 2].text.find("There is no language xx; the game has en, de, pt-BR"),
              std::string::npos);
    EXPECT_NE(lines.back().text.find("klingon"), std::string::npos);
}

TEST_F(LanguageChoiceTest, TheNextLanguageGoesRoundInTheOptionsOrder) {
    EXPECT_EQ(next_language(texts), "de");
    texts.set_language("pt-BR");
    EXPECT_EQ(next_language(texts), "en");
}

}  // namespace
}  // namespace game
