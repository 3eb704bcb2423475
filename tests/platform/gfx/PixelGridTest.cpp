/*
 * Checks the parser that turns text grids into images, one character per pixel, with a palette
 * giving the colour of each character. Good grids must give the exact pixels and an empty error,
 * while bad ones give a checkerboard fallback and a message naming the row and column. The
 * palette's own rules are tested too: which keys it accepts, and how hex colour text is read.
 */
#include <gtest/gtest.h>

#include "platform/gfx/PixelGrid.h"

namespace engine {
namespace {

constexpr Pixel red = argb(200, 40, 40);
constexpr Pixel glass = argb(255, 255, 255, 0x80);

Palette test_palette() {
    Palette palette;
    palette.set('r', red);
    palette.set('w', glass);
    return palette;
}

TEST(PixelGrid, ReadsIndentedGridWithTransparency) {
    // Starts non-empty to show that a successful parse clears an earlier message.
    std::string error = "stale";
    // The raw string begins with a newline and ends with a line of spaces. Neither counts as a
    // row, and the indentation is not part of the width, so the result is 3x2.
    const Image image = parse_pixel_grid(R"(
        .r.
        rwr
    )",
                                         test_palette(), error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(image.width(), 3);
    ASSERT_EQ(image.height(), 2);
    EXPECT_EQ(image.at(0, 0), transparent_pixel);
    EXPECT_EQ(image.at(1, 0), red);
    EXPECT_EQ(image.at(1, 1), glass);
    EXPECT_EQ(image.at(2, 1), red);
}

TEST(PixelGrid, CarriageReturnsAreIgnored) {
    std::string error;
    // Counted as a pixel, each '\r' would make the rows three wide instead of two.
    const Image image = parse_pixel_grid("r.\r\n.r\r\n", test_palette(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 2);
}

// One malformed grid with its exact message and the size of the picture returned instead. That
// size is the first row's width by the number of rows, so "rrr" over "rrrr" gives 3x2, and a grid
// with no rows gives 8x8.
struct BadGrid {
    const char* text;
    const char* error;
    int fallback_width, fallback_height;
};

class PixelGridErrors : public testing::TestWithParam<BadGrid> {};

TEST_P(PixelGridErrors, GiveFallbackAndSayWhy) {
    std::string error;
    const Image image = parse_pixel_grid(GetParam().text, test_palette(), error);
    EXPECT_EQ(error, GetParam().error);
    ASSERT_EQ(image.width(), GetParam().fallback_width);
    ASSERT_EQ(image.height(), GetParam().fallback_height);
    EXPECT_EQ(image.at(0, 0), fallback_magenta);
    // The checker's squares are two pixels wide, so the first black pixel is at column 2, which
    // narrower fallbacks lack.
    if (image.width() > 2) {
        EXPECT_EQ(image.at(2, 0), opaque_black);
    }
}

// Rows and columns in messages count from 1. A blank line between rows is an error, unlike blank
// lines around the grid, and a space or non-ASCII byte is shown in hex because it would be
// unreadable in quotes.
INSTANTIATE_TEST_SUITE_P(Cases, PixelGridErrors,
                         testing::Values(BadGrid{"", "the grid has no rows", 8, 8},
                                         BadGrid{"\n  \n", "the grid has no rows", 8, 8},
                                         BadGrid{"rrr\nrr\nrrr", "row 2 is 2 pixels wide, expected 3", 3, 3},
                                         BadGrid{"rrr\nrrrr", "row 2 is 4 pixels wide, expected 3", 3, 2},
                                         BadGrid{"rr\n\nrr", "row 2 is empty", 2, 3},
                                         BadGrid{"rr\nrx\nrr", "row 2, column 2: 'x' is not in the palette", 2, 3},
                                         BadGrid{"r r", "row 1, column 2: byte 0x20 is not in the palette", 3, 1},
                                         BadGrid{"r\xff", "row 1, column 2: byte 0xff is not in the palette", 2, 1}));

TEST(PixelGrid, FallbackIsACheckerboardOfTwoPixelSquares) {
    const Image image = make_fallback_image(4, 4);
    EXPECT_EQ(image.at(0, 0), fallback_magenta);
    EXPECT_EQ(image.at(1, 1), fallback_magenta);
    EXPECT_EQ(image.at(2, 0), opaque_black);
    EXPECT_EQ(image.at(0, 2), opaque_black);
    // Pixel (3, 3) is in the square one across and one down from the first, so it has the first
    // square's colour again.
    EXPECT_EQ(image.at(3, 3), fallback_magenta);
}

TEST(Palette, KeysAndColours) {
    Palette palette;
    // '.' is reserved for transparent and is found without being set; '#', space and bytes outside
    // ASCII are refused as keys.
    EXPECT_FALSE(palette.set('.', red));
    EXPECT_FALSE(palette.set('#', red));
    EXPECT_FALSE(palette.set(' ', red));
    EXPECT_FALSE(palette.set('\x80', red));
    EXPECT_TRUE(palette.set('r', red));
    Pixel found = 0;
    EXPECT_TRUE(palette.find('.', found));
    EXPECT_EQ(found, transparent_pixel);
    EXPECT_TRUE(palette.find('r', found));
    EXPECT_EQ(found, red);
    EXPECT_FALSE(palette.find('g', found));
}

TEST(Palette, HexColours) {
    struct Case {
        const char* text;
        bool ok;
        Pixel colour;
    };
    for (const Case& c :
         {Case{"#d83a3a", true, argb(0xd8, 0x3a, 0x3a)}, Case{"#D83A3A80", true, argb(0xd8, 0x3a, 0x3a, 0x80)},
          Case{"#00000000", true, 0}, Case{"d83a3a", false, 0}, Case{"#d83a3", false, 0}, Case{"#d83a3g", false, 0},
          Case{"#d83a3a8", false, 0}, Case{"", false, 0}}) {
        // A non-zero start proves that "#00000000" really writes its 0, rather than leaving the
        // variable alone.
        Pixel colour = 0x12345678;
        EXPECT_EQ(parse_hex_colour(c.text, colour), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(colour, c.colour) << c.text;
        }
    }
}

}  // namespace
}  // namespace engine
