/*
 * Parses sprite sheets from text and from files, and checks both the pixels and the exact wording
 * of mistakes. A sheet is read from top to bottom: a palette line holds from where it stands, a
 * sprite line opens a grid, and the rows below it are coloured with the palette as it is at that
 * point. Mistakes are collected in the sheet instead of ending the parse, so the remaining sprites
 * stay usable. A name that is unknown or broken gives a fallback image.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/gfx/SpriteSheet.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Shared by several tests. The note inside the bottle's grid is skipped and does not count as a
// row, so the bottle is 3 high; the blank line before the next sprite adds no row either.
const char* const good_file = R"(# Two bottles.
palette r #ff0000
palette w #ffffff80

sprite bottle
.r.
rwr
# the base
rrr

sprite dot
r
)";

TEST(SpriteSheet, ReadsNamedSpritesWithTheirPalette) {
    const SpriteSheet sheet = parse_sprite_sheet(good_file, "bottles.txt");
    EXPECT_TRUE(sheet.ok()) << testing::PrintToString(sheet.errors());
    EXPECT_EQ(sheet.names(), (std::vector<std::string>{"bottle", "dot"}));
    const Image& bottle = sheet.get("bottle");
    // ASSERT on both sides, so that no pixel is read from a picture of the wrong size.
    ASSERT_EQ(bottle.width(), 3);
    ASSERT_EQ(bottle.height(), 3);
    // '.' is transparent without any palette line.
    EXPECT_EQ(bottle.at(0, 0), transparent_pixel);
    // The last two digits of #ffffff80 are the alpha; a colour of six digits, such as the one for
    // r, is opaque.
    EXPECT_EQ(bottle.at(1, 1), argb(255, 255, 255, 0x80));
    EXPECT_EQ(bottle.at(2, 2), argb(255, 0, 0));
    EXPECT_EQ(sheet.get("dot").width(), 1);
}

TEST(SpriteSheet, LaterPaletteLinesRecolourLaterSprites) {
    // The row of `a` is coloured before r is redefined, so it stays red, and only `b` turns green.
    const SpriteSheet sheet =
        parse_sprite_sheet("palette r #ff0000\nsprite a\nr\npalette r #00ff00\nsprite b\nr\n", "recolour.txt");
    EXPECT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.get("a").at(0, 0), argb(255, 0, 0));
    EXPECT_EQ(sheet.get("b").at(0, 0), argb(0, 255, 0));
}

TEST(SpriteSheet, UnknownNameGivesTheFallback) {
    const SpriteSheet sheet = parse_sprite_sheet(good_file, "bottles.txt");
    // find() tells a missing name by a null pointer, while get() gives a picture that can be drawn
    // either way.
    EXPECT_EQ(sheet.find("nothing"), nullptr);
    EXPECT_EQ(sheet.get("nothing"), make_fallback_image());
}

// A text with one mistake, and the complete message expected for it.
struct BadFile {
    const char* text;
    const char* error;
};

class SpriteSheetErrors : public testing::TestWithParam<BadFile> {};

TEST_P(SpriteSheetErrors, NameFileAndLine) {
    const SpriteSheet sheet = parse_sprite_sheet(GetParam().text, "art.txt");
    // One mistake must give one message. The pixel rows after a refused sprite line, or a second
    // stray row after the first, must not add their own.
    ASSERT_EQ(sheet.errors().size(), 1u) << testing::PrintToString(sheet.errors());
    EXPECT_EQ(sheet.errors()[0], GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteSheetErrors,
    testing::Values(
        BadFile{"palette r #ff0000\nsprite a\nrr\nr\n", "art.txt:4: sprite 'a': row 2 is 1 pixels wide, expected 2"},
        BadFile{"palette r #ff0000\nsprite a\n\n# note\nrr\nrq\n",
                "art.txt:6: sprite 'a': row 2, column 2: 'q' is not in the palette"},
        BadFile{"sprite a\npalette r #ff0000\n", "art.txt:1: sprite 'a': the grid has no rows"},
        BadFile{"palette r ff0000\n", "art.txt:1: 'ff0000' is not a colour; write #rrggbb or #rrggbbaa"},
        BadFile{"palette rr #ff0000\n",
                "art.txt:1: a palette line is 'palette K #rrggbb': one character, then a colour"},
        BadFile{"palette r\n", "art.txt:1: a palette line is 'palette K #rrggbb': one character, then a colour"},
        BadFile{"palette . #ff0000\n", "art.txt:1: '.' cannot be a palette key ('.' is always transparent)"},
        BadFile{"palette r #ff0000\nr\nr\n", "art.txt:2: pixel rows must follow a 'sprite NAME' line"},
        BadFile{"sprite\nrr\n", "art.txt:1: a sprite line is 'sprite NAME', one word"},
        BadFile{"sprite two words\n", "art.txt:1: a sprite line is 'sprite NAME', one word"},
        BadFile{"palete r #ff0000\n", "art.txt:1: 'palete' is not a known line; use 'palette', 'sprite' or pixel rows"},
        BadFile{"palette r #ff0000\nsprite a\nr\nsprite a\nrr\n",
                "art.txt:4: sprite 'a' is defined twice; the first one is kept"}));

TEST(SpriteSheet, BrokenSpriteShowsFallbackAndTheRestStillLoad) {
    const SpriteSheet sheet =
        parse_sprite_sheet("palette r #ff0000\nsprite broken\nrr\nr\nsprite fine\nr\n", "art.txt");
    EXPECT_EQ(sheet.errors().size(), 1u);
    // A broken sprite keeps its name in the sheet.
    ASSERT_TRUE(sheet.contains("broken"));
    // The fallback has the size of the broken grid: 2 wide as in its first row, and 2 rows high.
    EXPECT_EQ(sheet.get("broken"), make_fallback_image(2, 2));
    EXPECT_EQ(sheet.get("fine").at(0, 0), argb(255, 0, 0));
}

TEST(SpriteSheet, DuplicateKeepsTheFirst) {
    const SpriteSheet sheet = parse_sprite_sheet("palette r #ff0000\nsprite a\nr\nsprite a\nrr\n", "art.txt");
    // The second `a` is 2 wide, so a width of 1 shows that the first was kept.
    EXPECT_EQ(sheet.get("a").width(), 1);
}

TEST(SpriteSheet, LoadsAFile) {
    const test_support::TempFolder temp("sprites");
    const auto path = temp / "good.txt";
    // The unnamed stream closes at the end of the statement, so the whole text is written before
    // the sheet is loaded.
    std::ofstream(path) << good_file;
    const SpriteSheet sheet = load_sprite_sheet(path);
    EXPECT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.size(), 2u);
}

TEST(SpriteSheet, MissingFileIsAnErrorNotACrash) {
    const test_support::TempFolder temp("sprites");
    const auto path = temp / "missing.txt";
    const SpriteSheet sheet = load_sprite_sheet(path);
    ASSERT_EQ(sheet.errors().size(), 1u);
    // rfind from position 0 returns 0 only when the message starts with this text. The reason in
    // the brackets is left unchecked.
    EXPECT_EQ(sheet.errors()[0].rfind(path.string() + ": cannot read the sprite file (", 0), 0u) << sheet.errors()[0];
    EXPECT_EQ(sheet.get("bottle"), make_fallback_image());

    // A folder exists under its path but cannot be read as a sprite file, so this too must end as
    // an error in the sheet.
    const SpriteSheet folder = load_sprite_sheet(temp.path());
    EXPECT_FALSE(folder.ok());
}

// A named pipe under a sprite file's name is refused at once: reading it
// would wait for a writer for ever.
TEST(SpriteSheet, ANamedPipeIsRefusedWithoutWaiting) {
    const test_support::TempFolder temp("sprites");
    const auto path = temp / "pipe.txt";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const SpriteSheet sheet = load_sprite_sheet(path);
    // Removed before the checks, because a failed ASSERT leaves the test at once.
    std::filesystem::remove(path);
    ASSERT_EQ(sheet.errors().size(), 1u);
    EXPECT_NE(sheet.errors()[0].find("named pipe"), std::string::npos) << sheet.errors()[0];
}

// A mistake quotes the file, but stays one line the log can show.
TEST(SpriteSheet, AMistakeQuotingControlCharactersIsOneLine) {
    // The colour field holds an escape character and a byte of value 1; copied raw into the
    // message, they would reach the log as control characters.
    const SpriteSheet sheet = parse_sprite_sheet("palette k \x1b[2J\x01\n", "odd.txt");
    ASSERT_FALSE(sheet.errors().empty());
    // Bytes are taken as unsigned char, so that those of 0x80 and above do not turn negative and
    // fail the comparison.
    for (const std::string& e : sheet.errors())
        for (unsigned char c : e) EXPECT_GE(c, 0x20) << e;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Sheets share a palette: its keys hold in every sprite of a sheet that
// starts from it, and a sheet's own palette line still wins from there on.
TEST(SpriteSheet, StartsFromASharedPaletteAndMayOverrideIt) {
    // A text of palette lines alone is a valid sheet with no sprites, which is what lets it serve
    // as a shared palette.
    const SpriteSheet shared = parse_sprite_sheet("palette k #101018\npalette y #f2c14e\n", "palette.txt");
    ASSERT_TRUE(shared.ok());
    const SpriteSheet sheet =
        parse_sprite_sheet("sprite before\nky\npalette y #ff0000\nsprite after\nky\n", "ui.txt", shared.palette());
    ASSERT_TRUE(sheet.ok()) << sheet.errors().front();
    Pixel ink = 0, gold = 0, red = 0;
    // The expected pixels come from the same colour parser, so the checks below test which palette
    // line applies and not how a colour is read.
    ASSERT_TRUE(parse_hex_colour("#101018", ink) && parse_hex_colour("#f2c14e", gold) &&
                parse_hex_colour("#ff0000", red));
    EXPECT_EQ(sheet.get("before").at(0, 0), ink);
    // y still has the shared colour here, as the sheet redefines it only after this sprite.
    EXPECT_EQ(sheet.get("before").at(1, 0), gold);
    EXPECT_EQ(sheet.get("after").at(1, 0), red);
    // Without the shared palette the same rows are mistakes, not colours.
    EXPECT_FALSE(parse_sprite_sheet("sprite before\nky\n", "ui.txt").ok());
}

// A sprite file read from a folder with the palette file in it starts from
// that palette; a mistake in the palette file is the sheet's mistake too.
TEST(SpriteSheet, ReadsThePaletteFileBesideIt) {
    const test_support::TempFolder temp("sprites");
    const auto& folder = temp.path();
    std::ofstream(folder / shared_palette_name) << "palette k #101018\npalette q nonsense\n";
    std::ofstream(folder / "ui.txt") << "sprite dot\nk\n";
    const SpriteSheet sheet = load_sprite_sheet(folder / "ui.txt");
    Pixel ink = 0;
    ASSERT_TRUE(parse_hex_colour("#101018", ink));
    EXPECT_EQ(sheet.get("dot").at(0, 0), ink);
    ASSERT_EQ(sheet.errors().size(), 1u);
    EXPECT_NE(sheet.errors()[0].find("palette.txt:2"), std::string::npos) << sheet.errors()[0];
}

}  // namespace
}  // namespace engine
