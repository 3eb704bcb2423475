#include <gtest/gtest.h>

#include "platform/gfx/Draw.h"
#include "platform/gfx/PixelFont.h"

namespace engine {
namespace {

constexpr Pixel ink = argb(255, 255, 255);

// The glyph drawn at (x, y) as rows of '#' and '.', `width` wide, nine rows.
std::string read_back(const Image& image, int x, int y, int width) {
    std::string text;
    for (int row = 0; row < PixelFont::glyph_rows; ++row) {
        for (int column = 0; column < width; ++column) text += image.at(x + column, y + row) == ink ? '#' : '.';
        text += '\n';
    }
    return text;
}

TEST(PixelFont, BuiltInGlyphTableIsWellFormedAndComplete) {
    const PixelFont font;
    EXPECT_TRUE(font.errors().empty()) << testing::PrintToString(font.errors());
    const std::string wanted = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz .,:;!?'\"-+/()%*#=<>_";
    for (char c : wanted) EXPECT_TRUE(font.has_glyph(c)) << c;
    EXPECT_FALSE(font.has_glyph('~'));
    EXPECT_FALSE(font.has_glyph('\t'));
}

TEST(PixelFont, WidthsAddGlyphsAndSpacing) {
    const PixelFont font;
    EXPECT_EQ(font.glyph_width('A'), 5);
    EXPECT_EQ(font.glyph_width('i'), 1);
    EXPECT_EQ(font.glyph_width(' '), 3);
    EXPECT_EQ(font.text_width(""), 0);
    EXPECT_EQ(font.text_width("A"), 5);
    EXPECT_EQ(font.text_width("Ai"), 7);
    EXPECT_EQ(font.text_width("Ai", 3), 21);
    EXPECT_EQ(font.text_width("0123456789"), 10 * 5 + 9);
    // The widest line counts.
    EXPECT_EQ(font.text_width("i\nAAA\nA"), 17);
    EXPECT_EQ(font.text_width("AAA\r\n"), 17);
    // An unknown or non-ASCII character is one box, whatever its byte count.
    EXPECT_EQ(font.text_width("~"), 5);
    EXPECT_EQ(font.text_width("\xc3\xa9"), 5);
    EXPECT_EQ(font.text_width("\xe2\x82\xac!"), 5 + 1 + 1);

    EXPECT_EQ(font.line_height(), 10);
    EXPECT_EQ(font.line_height(2), 20);
    EXPECT_EQ(font.text_height("one"), 10);
    EXPECT_EQ(font.text_height("one\ntwo\n", 2), 60);
    EXPECT_EQ(font.text_width("A", 0), 5);
}

TEST(PixelFont, DrawsGlyphsAsDrawn) {
    const PixelFont font;
    Image image(40, 24, opaque_black);
    font.draw_text(image, "Ag\n?", 2, 3, Color::white());
    EXPECT_EQ(read_back(image, 2, 3, 5),
              ".###.\n"
              "#...#\n"
              "#...#\n"
              "#####\n"
              "#...#\n"
              "#...#\n"
              "#...#\n"
              ".....\n"
              ".....\n");
    EXPECT_EQ(read_back(image, 8, 3, 5),
              ".....\n"
              ".....\n"
              ".####\n"
              "#...#\n"
              "#...#\n"
              "#...#\n"
              ".####\n"
              "....#\n"
              ".###.\n");
    // The second line starts one line height down; the unknown box is drawn too.
    EXPECT_EQ(read_back(image, 2, 13, 5),
              ".###.\n"
              "#...#\n"
              "....#\n"
              "...#.\n"
              "..#..\n"
              ".....\n"
              "..#..\n"
              ".....\n"
              ".....\n");
    // Nothing lands in the spacing column.
    for (int y = 0; y < 24; ++y) EXPECT_EQ(image.at(7, y), opaque_black);
}

// A font of two glyphs: 'A' one column of ink and U+00E9 two.
PixelFont small_font() {
    PixelGlyph a{1, {}};
    a.rows.fill(1);
    PixelGlyph e{2, {}};
    e.rows.fill(0b11);
    return PixelFont({{U'A', a}, {0xE9, e}});
}

TEST(PixelFont, MissingGlyphsListsWhatWouldDrawAsABoxOnceEach) {
    const PixelFont font = small_font();
    struct Case {
        const char* what;
        std::string text;
        std::vector<char32_t> missing;
    };
    const Case cases[] = {
        {"nothing", "", {}},
        {"all there, over lines", "A\xc3\xa9\nA\r\n", {}},
        {"in order of first appearance", "\xd0\x96zA\xd0\x96z", {U'Ж', U'z'}},
        {"bad bytes are U+FFFD", "A\xff\xc3", {0xFFFD}},
        {"a real U+FFFD too", "\xef\xbf\xbd", {0xFFFD}},
        {"beyond the first plane", "\xf0\x9f\x98\x80", {0x1F600}},
        {"a NUL", std::string("\0", 1), {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(font.missing_glyphs(c.text), c.missing) << c.what;

    // A font with a glyph for U+FFFD still reports bytes that are not text.
    const PixelFont with_replacement({{0xFFFD, PixelGlyph{1, {}}}});
    EXPECT_EQ(with_replacement.missing_glyphs("\xef\xbf\xbd"), std::vector<char32_t>{});
    EXPECT_EQ(with_replacement.missing_glyphs("\xef\xbf\xbd\xc3"), std::vector<char32_t>{0xFFFD});
}

TEST(PixelFont, MeasuresAndDrawsByCharacterWithBadBytesAsBoxes) {
    const PixelFont font = small_font();
    EXPECT_TRUE(font.has_glyph(0xE9));
    EXPECT_FALSE(font.has_glyph(U'e'));
    EXPECT_EQ(font.glyph_width(0xE9), 2);
    EXPECT_EQ(font.glyph_width(U'Ж'), font.placeholder().width);
    // é is one character of two columns; each bad byte is a box of its own.
    EXPECT_EQ(font.text_width("A\xc3\xa9"), 1 + 1 + 2);
    EXPECT_EQ(font.text_width("\xc3"), 5);
    EXPECT_EQ(font.text_width("\x80\x80"), 5 + 1 + 5);
    EXPECT_EQ(font.text_width("\xe2\x82"
                              "A"),
              5 + 1 + 1);

    Image image(20, 10, opaque_black);
    font.draw_text(image, "\xc3\xa9\xff", 0, 0, Color::white());
    EXPECT_EQ(read_back(image, 0, 0, 9),
              "##.#####.\n"
              "##.#...#.\n"
              "##.#...#.\n"
              "##.#...#.\n"
              "##.#...#.\n"
              "##.#...#.\n"
              "##.#####.\n"
              "##.......\n"
              "##.......\n");
}

// An accent over the cap line is drawn in the two rows above the capital,
// and its line stands two rows lower to make room: at the text's top, and
// below a line above it, whose descenders it never meets.
TEST(PixelFont, AccentsOverTheCapLineMakeTheirLineTaller) {
    PixelGlyph capital{1, {}};
    capital.rows = {1, 1, 1, 1, 1, 1, 1, 0, 0};
    PixelGlyph accented = capital;
    accented.over = {0, 1};
    PixelGlyph descender{1, {}};
    descender.rows[8] = 1;
    const PixelFont font({{U'I', capital}, {0xCD, accented}, {U'j', descender}});
    EXPECT_EQ(font.text_height("I"), 10);
    EXPECT_EQ(font.text_height("I\xc3\x8d"), 12);
    EXPECT_EQ(font.text_height("j\n\xc3\x8d\nI", 2), 20 + 24 + 20);

    Image image(4, 40, opaque_black);
    font.draw_text(image, "j\n\xc3\x8d\nI", 0, 0, Color::white());
    std::string column;
    for (int y = 0; y < 33; ++y) column += image.at(0, y) == ink ? '#' : '.';
    // j's descender on row 8; the accent two rows below the line's spacing;
    // the capital under it; the last line after the taller one.
    EXPECT_EQ(column,
              "........#"
              ".."
              "#"
              "#######"
              "..."
              "#######"
              "....");
}

TEST(PixelFont, CopiesShareTheirGlyphs) {
    const PixelFont font = small_font();
    PixelFont copy;
    copy = font;
    EXPECT_EQ(copy.find(U'A'), font.find(U'A'));
    EXPECT_EQ(copy.glyph_count(), 2u);
}

TEST(PixelFont, ScaleMakesSquaresAndColourBlends) {
    const PixelFont font;
    Image image(12, 20, opaque_black);
    font.draw_text(image, ".", 0, 0, Color::from_rgba8(255, 0, 0, 128), 2);
    // '.' is ink only on row 6: a 2x2 square at (0, 12).
    EXPECT_EQ(image.at(0, 12), argb(128, 0, 0));
    EXPECT_EQ(image.at(1, 13), argb(128, 0, 0));
    EXPECT_EQ(image.at(2, 12), opaque_black);
    EXPECT_EQ(image.at(0, 11), opaque_black);
}

TEST(PixelFont, AlignmentPlacesEachLine) {
    const PixelFont font;
    struct Case {
        TextAlign align;
        int first_left;   // left edge of "AAA" (17 wide)
        int second_left;  // left edge of "A" (5 wide)
    };
    for (const Case& c :
         {Case{TextAlign::Left, 30, 30}, Case{TextAlign::Centre, 22, 28}, Case{TextAlign::Right, 13, 25}}) {
        Image image(60, 30, opaque_black);
        font.draw_text_aligned(image, "AAA\nA", 30, 0, c.align, Color::white());
        // The 'A' glyph has ink at its top row's second column, never in its first.
        EXPECT_EQ(image.at(c.first_left + 1, 0), ink);
        EXPECT_EQ(image.at(c.first_left - 1, 3), opaque_black);
        EXPECT_EQ(image.at(c.first_left, 3), ink);
        EXPECT_EQ(image.at(c.second_left, 13), ink);
        EXPECT_EQ(image.at(c.second_left - 1, 13), opaque_black);
    }
}

TEST(PixelFont, TextOffTheImageIsClipped) {
    const PixelFont font;
    Image image(3, 4, opaque_black);
    font.draw_text(image, "W", -2, -3, Color::white());
    font.draw_text(image, "W", 1000000, -1000000, Color::white(), 3);
    // Columns 2-4 of rows 3-6 of 'W' are what lands in the image.
    std::string seen;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) seen += image.at(x, y) == ink ? '#' : '.';
    EXPECT_EQ(seen,
              "#.#"
              "#.#"
              "#.#"
              ".#.");
}

}  // namespace
}  // namespace engine
