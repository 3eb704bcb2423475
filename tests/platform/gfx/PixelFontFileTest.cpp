/*
 * Holds the shipped font file to rules of coverage and drawing, then pins down on small texts what
 * parse_pixel_font accepts and how it words a refusal. The shipped-font tests each parse the file
 * anew through shipped_font(), so they share no state and need no order among themselves. Glyphs
 * are compared as bit masks, one per row, in which bit 0 is the leftmost column. A parse has two
 * outcomes to check: the optional font, and the list of errors the caller hands in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/gfx/PixelFontFile.h"
#include "platform/gfx/Utf8.h"

namespace engine {
namespace {

// The cast makes the stream print a number rather than a character. Nothing pads it, so 0xE9 comes
// out as U+E9.
std::string hex(char32_t c) {
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return out.str();
}

// EXPECT is used because a function that returns a value cannot use ASSERT. After a failed parse
// the caller gets a default PixelFont, which holds the built-in letters, so the empty optional is
// not dereferenced.
PixelFont shipped_font() {
    // Binary mode hands the parser the line ends exactly as they are stored. If the file cannot be
    // opened, the text stays empty, which the parser refuses as a file with no glyphs.
    std::ifstream in(std::filesystem::path(BL_SOURCE_DIR) / "assets/fonts/pixel_font.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    std::optional<PixelFont> font = parse_pixel_font(text.str(), "pixel_font.txt", errors);
    EXPECT_TRUE(font.has_value());
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    return font ? *font : PixelFont();
}

// Takes in the block up to U+04FF, wider than the U+0400 to U+045F the font must have, so further
// letters of that block would count as Cyrillic too.
bool is_cyrillic(char32_t c) {
    return c >= 0x400 && c <= 0x4FF;
}

TEST(ShippedPixelFont, HasEveryCharacterOfTheWesternCentralEuropeanAndCyrillicAlphabets) {
    const PixelFont font = shipped_font();
    std::vector<char32_t> wanted;
    // Both ends are included. The gap from U+007F to U+009F is left out because those are control
    // characters.
    const std::pair<char32_t, char32_t> ranges[] = {{0x20, 0x7E}, {0xA0, 0xFF}, {0x100, 0x17F}, {0x400, 0x45F}};
    for (const auto& [first, last] : ranges)
        for (char32_t c = first; c <= last; ++c) wanted.push_back(c);
    // « and » already lie in the second range, so they are looked up twice, which does no harm.
    const std::u32string_view marks = U"–—‘’‚“”„…«»€";
    wanted.insert(wanted.end(), marks.begin(), marks.end());
    for (char32_t c : wanted) EXPECT_TRUE(font.has_glyph(c)) << hex(c);
    EXPECT_FALSE(font.has_glyph(replacement_character)) << "bad text would not show as a box";
    RecordProperty("glyphs", static_cast<int>(font.glyph_count()));
}

TEST(ShippedPixelFont, GlyphsAreSaneAndTheBuiltInLettersLookTheSame) {
    const PixelFont font = shipped_font();
    // These two must have no ink, and every other glyph must have some. The soft hyphen is not
    // here: it is drawn like '-'.
    const std::set<char32_t> blank = {U' ', U'\u00A0'};
    for (char32_t c : font.code_points()) {
        const PixelGlyph& glyph = *font.find(c);
        EXPECT_GE(glyph.width, 1) << hex(c);
        EXPECT_LE(glyph.width, 8) << hex(c);
        bool ink = false;
        for (std::uint16_t row : glyph.rows) {
            // Shifting by the width drops the columns that belong to the glyph. With width 3,
            // 0b101 leaves 0, while 0b1000 leaves 1: ink in a fourth column.
            EXPECT_EQ(row >> glyph.width, 0) << hex(c) << " has ink beyond its width";
            ink = ink || row != 0;
        }
        // The rows over the cap line are checked for width but do not count as ink, so a glyph
        // drawn only there would still fail as blank.
        for (std::uint16_t row : glyph.over) EXPECT_EQ(row >> glyph.width, 0) << hex(c) << " has ink beyond its width";
        EXPECT_EQ(ink, !blank.contains(c)) << hex(c);
    }
    // The game's screens were laid out with the built-in letters: the file
    // keeps every one of them as it was.
    const PixelFont built_in;
    for (char32_t c : built_in.code_points()) {
        // ASSERT, because the next line dereferences the pointer find() returns.
        ASSERT_TRUE(font.has_glyph(c)) << hex(c);
        EXPECT_EQ(*font.find(c), *built_in.find(c)) << hex(c);
    }
}

TEST(ShippedPixelFont, NoTwoCharactersOfOneAlphabetLookAlike) {
    const PixelFont font = shipped_font();
    // Drawn alike on purpose: the same character under two code points.
    const std::set<std::pair<char32_t, char32_t>> alike = {
        {U' ', U'\u00A0'}, {U'-', U'\u00AD'}, {U',', U'‚'}, {U'Ð', U'Đ'}};
    // The key includes the width because the masks do not show blank columns on the right: two
    // glyphs with the same ink but different widths advance the text differently.
    std::map<std::tuple<int, std::array<std::uint16_t, PixelGlyph::rows_count>,
                        std::array<std::uint16_t, PixelGlyph::over_count>>,
             char32_t>
        seen;
    for (char32_t c : font.code_points()) {
        const PixelGlyph& glyph = *font.find(c);
        // emplace leaves an existing entry alone, so `at` points to the character that first had
        // this shape.
        const auto [at, fresh] = seen.emplace(std::tuple{glyph.width, glyph.rows, glyph.over}, c);
        if (fresh) continue;
        const char32_t first = at->second;
        // Cyrillic letters share the shapes of the Latin ones they look like.
        if (is_cyrillic(first) != is_cyrillic(c)) continue;
        // The pair is looked up in the order the two were met, so an entry of `alike` must put
        // first the character that code_points() gives first.
        EXPECT_TRUE(alike.contains({first, c})) << hex(first) << " and " << hex(c) << " are drawn the same";
    }
}

// The letter `base` would be, drawn whole in `glyph`'s width as accented
// capitals centre it.
bool holds_whole(const PixelGlyph& glyph, const PixelGlyph& base) {
    if (glyph.width < base.width) return false;
    // A shift to the left moves ink to the right, as bit 0 is the left column. An odd spare column
    // goes to the left: a base 3 wide in a glyph 4 wide gives (1 + 1) / 2 = 1, and 0b101 becomes
    // 0b1010.
    const int shift = (glyph.width - base.width + 1) / 2;
    // Rows must match exactly, so ink beside the letter fails too. The `over` rows are not
    // compared, since the accent is there.
    for (std::size_t row = 0; row < base.rows.size(); ++row)
        if (glyph.rows[row] != static_cast<std::uint16_t>(base.rows[row] << shift)) return false;
    return true;
}

// An accented capital reads as a capital in an all-capital word: its
// letter is the full 7-row capital, its accent over the cap line. Small
// letters keep their accents within the line.
TEST(ShippedPixelFont, AccentedCapitalsAreWholeCapitalsUnderAnAccentOverTheCapLine) {
    const PixelFont font = shipped_font();
    const std::pair<std::u32string_view, char32_t> capitals[] = {
        {U"ÀÁÂÃÄÅĀĂ", U'A'}, {U"ĆĈĊČ", U'C'},     {U"Ď", U'D'},   {U"ÈÉÊËĒĔĖĚ", U'E'}, {U"ĜĞĠ", U'G'},
        {U"Ĥ", U'H'},        {U"ÌÍÎÏĨĪĬİ", U'I'}, {U"Ĵ", U'J'},   {U"Ĺ", U'L'},        {U"ÑŃŇ", U'N'},
        {U"ÒÓÔÕÖŌŎŐ", U'O'}, {U"ŔŘ", U'R'},       {U"ŚŜŠ", U'S'}, {U"Ť", U'T'},        {U"ÙÚÛÜŨŪŬŮŰ", U'U'},
        {U"Ŵ", U'W'},        {U"ÝŶŸ", U'Y'},      {U"ŹŻŽ", U'Z'}, {U"ЀЁ", U'Е'},       {U"ЍЙ", U'И'},
        {U"Ї", U'І'},        {U"Ѓ", U'Г'},        {U"Ќ", U'К'},   {U"Ў", U'У'},
    };
    for (const auto& [accented, base] : capitals)
        for (char32_t c : accented) {
            const PixelGlyph& glyph = *font.find(c);
            EXPECT_TRUE(glyph.reaches_over()) << hex(c);
            EXPECT_TRUE(holds_whole(glyph, *font.find(base))) << hex(c) << " is not its capital drawn whole";
        }
    // Marks below or beside a capital stay within the line.
    for (char32_t c : std::u32string_view(U"ÇĄĘĽŞŢ")) EXPECT_FALSE(font.find(c)->reaches_over()) << hex(c);
    // Runs from ß to ÿ, and so also covers the division sign at U+00F7.
    for (char32_t c = 0xDF; c <= 0xFF; ++c)
        EXPECT_FALSE(font.find(c)->reaches_over()) << hex(c) << ": small letters keep their accents within the line";
}

TEST(PixelFontFile, ReadsGlyphsBetweenNotesWithLabelsAndWindowsLineEnds) {
    // The first glyph has a label and Windows line ends; the second has neither, and its last row
    // ends without a newline. A '#' starts a note between glyphs but is ink inside one.
    const std::string text =
        "# two glyphs\r\n"
        "\r\n"
        "glyph U+00E9 \xc3\xa9\r\n"
        "..#\r\n.#.\r\n###\r\n#.#\r\n###\r\n#..\r\n###\r\n...\r\n...\r\n"
        "glyph U+1F600\n"
        "#\n.\n.\n.\n.\n.\n.\n.\n#";
    std::vector<std::string> errors;
    const std::optional<PixelFont> font = parse_pixel_font(text, "f.txt", errors);
    ASSERT_TRUE(font) << testing::PrintToString(errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(font->code_points(), (std::vector<char32_t>{0xE9, 0x1F600}));
    const PixelGlyph& e = *font->find(0xE9);
    EXPECT_EQ(e.width, 3);
    // "..#" is 0b100 and, further down, "#.." is 0b001: the text's first column is the lowest bit.
    EXPECT_EQ(e.rows[0], 0b100);
    EXPECT_EQ(e.rows[3], 0b101);
    EXPECT_EQ(e.rows[5], 0b001);
    EXPECT_EQ(font->find(0x1F600)->rows[8], 1);
    EXPECT_FALSE(font->has_glyph(U'A')) << "a font file stands alone";
}

TEST(PixelFontFile, ElevenRowsPutTheFirstTwoOverTheCapLine) {
    // The accented glyph's last nine rows are those of the plain E, so its `rows` must equal E's
    // once the first two have gone to `over`.
    const std::string text =
        "glyph U+00C9 \xc3\x89\n"
        ".#\n#.\n##\n#.\n##\n#.\n#.\n#.\n##\n..\n..\n"
        "glyph U+0045 E\n"
        "##\n#.\n##\n#.\n#.\n#.\n##\n..\n..\n";
    std::vector<std::string> errors;
    const std::optional<PixelFont> font = parse_pixel_font(text, "f.txt", errors);
    ASSERT_TRUE(font) << testing::PrintToString(errors);
    const PixelGlyph& accented = *font->find(0xC9);
    // ".#" reads as 0b10 and "#." as 0b01, the left column being bit 0.
    EXPECT_EQ(accented.over, (std::array<std::uint16_t, 2>{0b10, 0b01}));
    EXPECT_EQ(accented.rows, font->find(U'E')->rows);
    EXPECT_FALSE(font->find(U'E')->reaches_over());
}

TEST(PixelFontFile, RefusesABrokenFileWithLinesNamingTheFileAndLine) {
    const std::string rows = ".#.\n.#.\n.#.\n.#.\n.#.\n.#.\n.#.\n...\n...\n";
    // `first_error` is only the beginning of the first message, so a case may stop before the end
    // of the wording.
    struct Case {
        const char* what;
        std::string text;
        std::string first_error;
    };
    // The line reported depends on the mistake: a glyph with too few rows is reported where it
    // ends, one with ten rows at its header, and a bad row at that row.
    const Case cases[] = {
        {"empty", "", "f.txt:1: the file has no glyphs"},
        {"notes only", "# nothing\n\n", "f.txt:2: the file has no glyphs"},
        {"a stray line", "glyph U+0041\n" + rows + "hello\n", "f.txt:11: 'hello' is not a glyph line"},
        {"no code point", "glyph\n" + rows, "f.txt:1: '' is not a code point"},
        {"not hexadecimal", "glyph U+00G1\n" + rows, "f.txt:1: 'U+00G1' is not a code point"},
        {"no U+", "glyph 0041\n" + rows, "f.txt:1: '0041' is not a code point"},
        {"a control character", "glyph U+000A\n" + rows, "f.txt:1: U+000A cannot be a glyph"},
        {"a surrogate", "glyph U+D800\n" + rows, "f.txt:1: U+D800 cannot be a glyph"},
        {"beyond Unicode", "glyph U+110000\n" + rows, "f.txt:1: U+110000 cannot be a glyph"},
        {"a wrong label", "glyph U+0041 B\n" + rows, "f.txt:1: the glyph U+0041 is labelled 'B'"},
        {"given twice", "glyph U+0041\n" + rows + "glyph U+0041\n" + rows, "f.txt:11: the glyph U+0041 is given twice"},
        {"too few rows", "glyph U+0041\n.#.\n.#.\n", "f.txt:3: the glyph started on line 1 ends after 2 of its 9 rows"},
        {"ten rows", "glyph U+0041\n.#.\n" + rows + "glyph U+0042\n" + rows,
         "f.txt:1: the glyph started on line 1 has 10 rows; a glyph has 9, or 11"},
        {"ten rows at the end", "glyph U+0041\n.#.\n" + rows, "f.txt:1: the glyph started on line 1 has 10"},
        {"rows of two widths", "glyph U+0041\n.#.\n.#\n.#.\n.#.\n.#.\n.#.\n.#.\n...\n...\n",
         "f.txt:3: this row is 2 wide; the glyph's first row is 3"},
        {"an empty row", "glyph U+0041\n\n.#.\n.#.\n.#.\n.#.\n.#.\n.#.\n...\n...\n", "f.txt:2: a glyph row is 1 to 16"},
        {"too wide", "glyph U+0041\n" + std::string(17, '#') + "\n" + rows, "f.txt:2: a glyph row is 1 to 16"},
        {"another character", "glyph U+0041\n.x.\n" + rows.substr(4), "f.txt:2: 'x' in a glyph row"},
        {"a byte that is no text", "glyph U+0041\n.\x01.\n" + rows.substr(4), "f.txt:2: '\\x01' in a glyph row"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(parse_pixel_font(c.text, "f.txt", errors)) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        // Only the first error is compared, since one mistake may lead to more messages after it.
        EXPECT_TRUE(errors.front().starts_with(c.first_error)) << c.what << ": " << errors.front();
        for (const std::string& e : errors) {
            EXPECT_TRUE(e.starts_with("f.txt:")) << e;
            EXPECT_EQ(e.find('\n'), std::string::npos) << e;
        }
    }
}

}  // namespace
}  // namespace engine
