/*
 * Checks how text shown to the player is filled in, loaded and looked up. Placeholder formatting
 * and the parsing of a JSON table are tested as free functions, with parse errors collected in a
 * vector the caller passes in. Lookup is tested through a fixture holding one Texts object with
 * built-in texts and three language tables. Those tables overlap only in part, so the returned
 * string tells which one answered.
 */
#include <gtest/gtest.h>

#include "platform/ui/TextTable.h"
#include "platform/ui/Texts.h"

namespace engine {
namespace {

// Substitution is one pass over the pattern. With a = "{b}" and b = "x", "{a}{b}" gives "{b}x";
// replacing name by name over the whole string could give "xx". Names must match exactly, so "{
// level }" with its spaces stays as written.
TEST(FormatText, FillsPlaceholdersByNameAndShowsEveryMistakeAsWritten) {
    const struct {
        const char* pattern;
        TextArgs args;
        const char* shown;
    } cases[] = {
        {"Need {amount} More Coins!", {{"amount", "5"}}, "Need 5 More Coins!"},
        {"{price} monet: {price}", {{"price", "20"}}, "20 monet: 20"},  // twice
        {"{b} then {a}", {{"a", "1"}, {"b", "2"}}, "2 then 1"},         // word order of the language
        {"Level {level}", {}, "Level {level}"},                         // a value the caller lacks
        {"Level {levle}", {{"level", "3"}}, "Level {levle}"},           // a misspelt placeholder
        {"{ level } {} {", {{"level", "3"}}, "{ level } {} {"},         // braces that open none
        {"{level", {{"level", "3"}}, "{level"},                         // cut short at the end
        {"{a}{b}", {{"a", "{b}"}, {"b", "x"}}, "{b}x"},                 // a value is not formatted again
        {"", {{"a", "1"}}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(format_text(c.pattern, c.args), c.shown) << c.pattern;
}

TEST(FormatText, PlaceholdersOfATextAreItsNamesOnce) {
    EXPECT_EQ(placeholders_of("Skip for {price} coins, {price}!"), std::set<std::string>{"price"});
    // Spaced or empty braces yield no name, matching what format_text leaves untouched.
    EXPECT_EQ(placeholders_of("{level} {amount} { x } {}"), (std::set<std::string>{"amount", "level"}));
    EXPECT_TRUE(placeholders_of("No placeholders").empty());
}

TEST(TextTableFile, ReadsItsLanguageAndTexts) {
    std::vector<std::string> errors;
    auto table =
        parse_text_table(R"({"language": "Deutsch", "texts": {"menu.play": "Spielen", "a": ""}})", "de.json", errors);
    ASSERT_TRUE(table) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(table->language, "Deutsch");
    EXPECT_EQ(table->texts.at("menu.play"), "Spielen");
    // An empty string is a valid text and is kept as an entry, not treated as missing.
    EXPECT_EQ(table->texts.at("a"), "");
}

TEST(TextTableFile, ABrokenTableIsRefusedWithItsFileNamed) {
    const struct {
        const char* json;
        const char* wanted;  // in the message
    } cases[] = {
        {"not json", "de.json"},
        {R"(["Spielen"])", "text table"},
        {R"({"texts": {}})", "language"},
        {R"({"language": "Deutsch"})", "texts"},
        {R"({"language": "Deutsch", "texts": {"menu.play": 3}})", "menu.play"},
        {R"({"language": "Deutsch", "texts": {}, "extra": 1})", "extra"},
        {R"({"language": "Deutsch", "texts": {"a": "x", "a": "y"}})", "a"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(parse_text_table(c.json, "de.json", errors)) << c.json;
        // This has to be an ASSERT, because the next lines read errors[0].
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors[0].find("de.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.wanted), std::string::npos) << errors[0];
    }
}

class TextsTest : public ::testing::Test {
protected:
    // "menu.play" is worded differently in the built-in texts and in English, so a fallback to the
    // wrong layer would show.
    TextsTest() : texts(TextTable{{"menu.play", "Play (built in)"}, {"only.built_in", "Built in"}}) {
        texts.add("en", {"English", {{"menu.play", "Play"}, {"hud.level", "Level {level}"}, {"only.english", "E"}}});
        texts.add("de", {"Deutsch", {{"menu.play", "Spielen"}, {"hud.level", "{level}. Level"}}});
        texts.add("pt-BR", {"Português", {{"menu.play", "Jogar"}}});
    }
    Texts texts;
};

// For an unknown key text() returns the key itself, so only has_text() tells a missing text from a
// real one; it counts the built-in texts too.
TEST_F(TextsTest, AMissingTextComesFromEnglishThenTheBuiltInTextsThenShowsItsKey) {
    ASSERT_TRUE(texts.set_language("de"));
    EXPECT_EQ(texts.text("menu.play"), "Spielen");
    EXPECT_EQ(texts.text("hud.level", {{"level", "4"}}), "4. Level");
    EXPECT_EQ(texts.text("only.english"), "E");
    EXPECT_EQ(texts.text("only.built_in"), "Built in");
    EXPECT_EQ(texts.text("no.such.key"), "no.such.key");
    EXPECT_TRUE(texts.has_text("only.built_in"));
    EXPECT_FALSE(texts.has_text("no.such.key"));
}

TEST_F(TextsTest, AnUnknownLanguageIsRefusedAndTheOneInUseKept) {
    // Starting from "de" rather than the default "en" shows that a refused call keeps the current
    // language instead of resetting it.
    ASSERT_TRUE(texts.set_language("de"));
    EXPECT_FALSE(texts.set_language("xx"));
    EXPECT_EQ(texts.language(), "de");
    EXPECT_EQ(texts.language_name("pt-BR"), "Português");
    // Languages come back in the order they were added; sorted, "de" would lead.
    EXPECT_EQ(texts.languages(), (std::vector<std::string>{"en", "de", "pt-BR"}));
}

TEST_F(TextsTest, WithNoTablesTheBuiltInEnglishIsShown) {
    Texts bare(TextTable{{"menu.play", "Play"}});
    EXPECT_EQ(bare.text("menu.play"), "Play");
    EXPECT_EQ(bare.language(), "en");
}

// Preferences are tried in order, and a looser match on an earlier one beats an exact match on a
// later one: {"en-GB", "de"} gives "en". Letter case and "_" for "-" make no difference, blank
// entries are passed over, and "en" is the answer when nothing matches.
TEST_F(TextsTest, TheFirstPreferredLocaleWithATableIsChosen) {
    const struct {
        std::vector<std::string> preferred;
        const char* chosen;
    } cases[] = {
        {{"de-AT"}, "de"},       {{"pt-BR"}, "pt-BR"},
        {{"pt"}, "pt-BR"},       {{"pt_PT"}, "pt-BR"},  // the one Portuguese the game has
        {{"PT-br"}, "pt-BR"},    {{"ja", "de"}, "de"},  // the first the game has
        {{"ja", "ko"}, "en"},    {{}, "en"},
        {{"", "-", "de"}, "de"}, {{"en-GB", "de"}, "en"},
    };
    // One row has an empty list, so the failure message checks before reading the first entry.
    for (const auto& c : cases)
        EXPECT_EQ(texts.choose(c.preferred), c.chosen) << (c.preferred.empty() ? "" : c.preferred[0]);
}

}  // namespace
}  // namespace engine
