/*
 * Feeds byte strings to next_utf8_character and checks the code points and validity marks that
 * come back. read_all drives the decoder from position 0 to the end of the text, and the test
 * compares its two parallel results with the lists in each table row. The number of marks matters
 * as much as their values, because it shows how many bytes each bad step took.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/Utf8.h"

namespace engine {
namespace {

constexpr char32_t bad = replacement_character;

// Every character of `text` as read one after another; invalid ones as
// U+FFFD and marked in `valid`.
struct Read {
    std::vector<char32_t> code_points;
    std::string valid;  // 'v' or 'x' per character
};

Read read_all(std::string_view text) {
    Read read;
    std::size_t pos = 0;
    // Each call moves pos past what it read, and the loop relies on that to end. For "a\x80z" pos
    // goes 1, 2, 3 and valid becomes "vxv".
    while (pos < text.size()) {
        const std::size_t before = pos;
        const Utf8Character c = next_utf8_character(text, pos);
        EXPECT_GT(pos, before) << "no progress";
        EXPECT_LE(pos, text.size()) << "read past the end";
        read.code_points.push_back(c.code_point);
        read.valid += c.valid ? 'v' : 'x';
    }
    return read;
}

TEST(Utf8, ReadsCharactersAndTurnsEveryBadSequenceIntoOneOrMoreBoxes) {
    struct Case {
        const char* what;
        // A string made from a bare literal ends at its first NUL, so the NUL case passes its
        // length of 3 itself.
        std::string text;
        std::vector<char32_t> code_points;
        std::string valid;
    };
    // A good sequence that is cut short gives one box for all its bytes: E2 82 at the end gives
    // one. Bytes that can never form a character give one box each: ED A0 80 gives three.
    const Case cases[] = {
        {"ASCII", "Ab 1", {U'A', U'b', U' ', U'1'}, "vvvv"},
        {"two bytes", "\xc3\xa9\xc5\x81", {U'é', U'Ł'}, "vv"},
        {"three bytes", "\xe2\x82\xac\xd0\x96", {U'€', U'Ж'}, "vv"},
        {"four bytes", "\xf0\x9f\x98\x80", {U'\U0001F600'}, "v"},
        {"the edges",
         "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
         {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF},
         "vvvvvvv"},
        {"a lone continuation byte", "a\x80z", {U'a', bad, U'z'}, "vxv"},
        {"continuation bytes in a row", "\x80\xbf", {bad, bad}, "xx"},
        {"overlong two bytes", "\xc0\xaf", {bad, bad}, "xx"},
        {"overlong three bytes", "\xe0\x80\xaf", {bad, bad, bad}, "xxx"},
        {"overlong four bytes", "\xf0\x8f\xbf\xbf", {bad, bad, bad, bad}, "xxxx"},
        {"a surrogate", "\xed\xa0\x80!", {bad, bad, bad, U'!'}, "xxxv"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", {bad, bad, bad, bad}, "xxxx"},
        {"a lead byte never used", "\xf5\x80\xff", {bad, bad, bad}, "xxx"},
        {"cut short by the end", "ok\xe2\x82", {U'o', U'k', bad}, "vvx"},
        {"cut short at the last byte", "\xf0\x9f\x98", {bad}, "x"},
        {"a lead byte alone at the end", "\xc3", {bad}, "x"},
        {"cut short by the next character",
         "\xe2\x82"
         "A\xc3\xa9",
         {bad, U'A', U'é'},
         "xvv"},
        {"a lead byte after a cut one", "\xc3\xc3\xa9", {bad, U'é'}, "xv"},
        {"a NUL", std::string("a\0b", 3), {U'a', 0, U'b'}, "vvv"},
    };
    for (const Case& c : cases) {
        const Read read = read_all(c.text);
        EXPECT_EQ(read.code_points, c.code_points) << c.what;
        EXPECT_EQ(read.valid, c.valid) << c.what;
    }
}

}  // namespace
}  // namespace engine
