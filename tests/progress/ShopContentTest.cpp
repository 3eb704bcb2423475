/*
 * Checks the shop and chest content in two ways: the shipped files under assets go through
 * load_shop_catalog and load_chest_wait, and short JSON texts go through parse_shop_catalog and
 * parse_chest_wait. On failure these return an empty result and add messages to the vector the
 * caller passes, so the tests compare both. The shipped catalogue is also held against the sprite
 * sheet, because its items refer to their pictures by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/gfx/SpriteSheet.h"
#include "progress/ChestFile.h"
#include "progress/ShopCatalog.h"
#include "tests/progress/TempFolder.h"

namespace game {
namespace {

const std::filesystem::path assets = std::filesystem::path(BL_SOURCE_DIR) / "assets";

// Puts each message on a line of its own and gives an empty string for no messages. Comparing two
// joined lists checks count, order and text at once.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

TEST(ShopContent, ShippedShopSellsDrawnCharactersStartingWithTheFirstTwo) {
    std::vector<std::string> errors;
    auto items = load_shop_catalog(assets, errors);
    ASSERT_TRUE(items) << joined(errors);
    // Must stop the test on a short list, since the next lines index the first two items.
    ASSERT_GE(items->size(), 8u);
    EXPECT_EQ((*items)[0].name, "Lad");
    EXPECT_EQ((*items)[0].idle_sprite, "lad_idle");
    EXPECT_EQ((*items)[1].name, "Lass");
    EXPECT_EQ((*items)[1].throw_sprite, "lass_throw");

    const engine::SpriteSheet sheet = engine::load_sprite_sheet(assets / "sprites" / "characters.txt");
    EXPECT_TRUE(sheet.ok()) << joined(sheet.errors());
    std::set<ShopCurrency> currencies;
    std::set<std::pair<int, int>> sizes;
    for (const ShopItem& item : *items) {
        SCOPED_TRACE(item.name);
        currencies.insert(item.currency);
        for (const std::string& sprite : {item.idle_sprite, item.throw_sprite}) {
            const engine::Image* picture = sheet.find(sprite);
            ASSERT_NE(picture, nullptr) << sprite;
            EXPECT_EQ(picture->height(), 14) << sprite << ": characters stand 14 pixels high";
        }
        // These lookups are used without a null check: the ASSERT in the loop above has already
        // ended the test if either sprite is absent.
        EXPECT_EQ(sheet.find(item.idle_sprite)->width(), sheet.find(item.throw_sprite)->width())
            << "both frames the same width, so a throw does not shift the character";
        // Compares the images, not the pointers: two names could lead to separate entries that
        // hold the same drawing.
        EXPECT_NE(*sheet.find(item.idle_sprite), *sheet.find(item.throw_sprite)) << "the throw shows";
        // A won and a lost level show on the face, in frames the size of the standing one.
        const std::string base = item.idle_sprite.substr(0, item.idle_sprite.rfind("_idle"));
        // The mood names swap the idle ending: lad_idle is cut at its last "_idle" to lad, giving
        // lad_happy and lad_sad. A name without that ending is kept whole, as rfind then returns
        // npos.
        for (const std::string& mood : {base + "_happy", base + "_sad"}) {
            const engine::Image* picture = sheet.find(mood);
            ASSERT_NE(picture, nullptr) << mood;
            EXPECT_EQ(picture->width(), sheet.find(item.idle_sprite)->width()) << mood;
            EXPECT_EQ(picture->height(), 14) << mood;
            EXPECT_NE(*picture, *sheet.find(item.idle_sprite)) << mood << " shows a face of its own";
        }
    }
    EXPECT_EQ(currencies.size(), 3u) << "coins for most, eggs and carrots for the special ones";
}

TEST(ShopContent, ShippedChestWaitsHours) {
    std::vector<std::string> errors;
    auto wait = load_chest_wait(assets, errors);
    ASSERT_TRUE(wait) << joined(errors);
    // The wait is in milliseconds, so the least allowed here is 3,600,000, one hour.
    EXPECT_GE(*wait, 3600 * 1000);
}

TEST(ShopContent, MistakesInTheShopNameTheFileAndTheField) {
    // This sound entry comes first in each list below, so the faulty one is characters[1] in the
    // messages. It also brings the list up to the two characters the shop needs, and its name is
    // the one the "sold twice" case repeats.
    const std::string good = R"({"name": "Lad", "price": 0, "currency": "coins", "idle": "a", "throw": "b"})";
    const struct {
        std::string characters;
        std::string expected;
    } cases[] = {
        {R"({"name": "X", "price": 5, "currency": "gems", "idle": "a", "throw": "b"})",
         "shop.json: characters[1].currency: unknown value \"gems\" (one of: coins, eggs, carrots)"},
        {R"({"name": "X", "price": 5, "currency": "Coins", "idle": "a", "throw": "b"})",
         "shop.json: characters[1].currency: unknown value \"Coins\" (did you mean \"coins\"?)"},
        {R"({"name": "X", "price": -1, "currency": "coins", "idle": "a", "throw": "b"})",
         "shop.json: characters[1].price: -1 is below 0"},
        {R"({"name": "X", "price": 1.5, "currency": "coins", "idle": "a", "throw": "b"})",
         "shop.json: characters[1].price: expected a whole number, found 1.5"},
        {R"({"name": "X", "currency": "coins", "idle": "a", "throw": "b"})", "shop.json: characters[1].price: missing"},
        {R"({"name": "", "price": 5, "currency": "coins", "idle": "a", "throw": "b"})",
         "shop.json: characters[1].name: must not be empty"},
        {R"({"name": "Lad", "price": 5, "currency": "coins", "idle": "a", "throw": "b"})",
         "shop.json: characters[1].name: \"Lad\" is sold twice"},
        {R"({"name": "X", "price": 5, "currency": "coins", "idle": "a", "throw": "b", "hat": 1})",
         "shop.json: characters[1].hat: unknown field"},
        {R"("X")", "shop.json: characters[1]: expected a character {...}, found \"X\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.characters);
        std::vector<std::string> errors;
        auto items = parse_shop_catalog(R"({"characters": [)" + good + ", " + c.characters + "]}", "shop.json", errors);
        EXPECT_FALSE(items);
        // One mistake must give one message, with no follow-on complaints about the same entry.
        ASSERT_EQ(errors.size(), 1u) << joined(errors);
        EXPECT_EQ(errors[0], c.expected);
    }

    std::vector<std::string> errors;
    EXPECT_FALSE(parse_shop_catalog(R"({"characters": [)" + good + "]}", "shop.json", errors));
    EXPECT_EQ(joined(errors), joined({"shop.json: characters: the shop needs at least 2 characters, found 1"}));
    // The parser adds to the vector it is given, so without this the message from the call above
    // would be counted too.
    errors.clear();
    EXPECT_FALSE(parse_shop_catalog("{\"characters\": [", "shop.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 matches only at the start, which leaves the rest of the JSON message
    // free to vary.
    EXPECT_EQ(errors[0].rfind("shop.json: bad JSON at line 1", 0), 0u) << errors[0];
}

TEST(ShopContent, MistakesInTheChestNameTheFileAndTheField) {
    // The limits are tried from just outside: 0 is one below the least wait, and 604800001 is one
    // above 7 * 24 * 3600 * 1000 = 604800000.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"mstoWait": 0})", "chest.json: mstoWait: 0 is not between 1 and 604800000 milliseconds (a week)"},
        {R"({"mstoWait": 604800001})",
         "chest.json: mstoWait: 604800001 is not between 1 and 604800000 milliseconds (a week)"},
        {R"({"mstoWait": "3h"})", "chest.json: mstoWait: expected a whole number, found \"3h\""},
        {R"({})", "chest.json: mstoWait: missing (milliseconds between two openings)"},
        {R"({"mstoWait": 5000, "wait": 1})", "chest.json: wait: unknown field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(parse_chest_wait(c.text, "chest.json", errors));
        EXPECT_EQ(joined(errors), joined({c.expected}));
    }
    std::vector<std::string> errors;
    EXPECT_EQ(parse_chest_wait(R"({"mstoWait": 5000})", "chest.json", errors), 5000);
    EXPECT_TRUE(errors.empty());
}

// A shop or chest file of megabytes is no content file: it is refused
// unread, as a level file of that size is, naming the file.
TEST(ShopContent, AFileFarTooLargeIsRefusedUnread) {
    TempFolder folder("shop");
    // 5 << 20 is 5,242,880 spaces. White space between JSON tokens is legal, so the chest file
    // would give 5000 if it were parsed; only its size can have it refused.
    const std::string padding(5u << 20, ' ');
    std::ofstream(folder.path() / "shop.json") << "{\"characters\": []" << padding << "}";
    std::ofstream(folder.path() / "chest.json") << "{\"mstoWait\": 5000" << padding << "}";
    std::vector<std::string> errors;
    EXPECT_FALSE(load_shop_catalog(folder.path(), errors));
    EXPECT_FALSE(load_chest_wait(folder.path(), errors));
    ASSERT_EQ(errors.size(), 2u) << joined(errors);
    EXPECT_EQ(errors[0].rfind((folder.path() / "shop.json").string() + ": cannot read: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind((folder.path() / "chest.json").string() + ": cannot read: ", 0), 0u) << errors[1];
}

}  // namespace
}  // namespace game
