/*
 * Draws pictures into a screen buffer with upscale_nearest and checks each pixel against a slower
 * answer found by division. The cases vary scale and offset so that the picture fits, leaves bars,
 * hangs over an edge or misses the screen altogether. Buffers start out filled with a padding
 * value, which shows where nothing was written. Further tests pin down a full phone-sized example,
 * opaque output and the refusal of unusable targets.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/gfx/Upscale.h"

namespace engine {
namespace {

constexpr std::uint32_t padding = 0x12345678;

// The pixels use all 32 random bits, so their alpha varies too. A fixed seed gives the same
// picture on each run, which keeps a failure repeatable.
Image random_art(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    Image art(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) art.set(x, y, static_cast<Pixel>(random()));
    return art;
}

int floor_div(int a, int b) {
    // Plain division rounds toward zero, which would put screen pixels just left of the picture
    // into art column 0. With b = 3, a = -1 gives -((1 + 2) / 3) = -1, which lies outside the art,
    // where -1 / 3 would give 0.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// What every screen pixel should be: the art pixel whose square covers it, or a bar.
std::uint32_t expected_pixel(const Image& art, int scale, int offset_x, int offset_y, int x, int y) {
    // Must come before the divisions, since a scale of 0 would divide by zero.
    if (scale < 1) return opaque_black;
    const int ax = floor_div(x - offset_x, scale);
    const int ay = floor_div(y - offset_y, scale);
    return art.contains(ax, ay) ? (art.at(ax, ay) | opaque_black) : opaque_black;
}

struct Case {
    int art_width, art_height, screen_width, screen_height, scale, offset_x, offset_y;
};

class UpscaleCases : public testing::TestWithParam<Case> {};

TEST_P(UpscaleCases, EveryScreenPixelIsItsArtPixelOrBlack) {
    const Case c = GetParam();
    const Image art = random_art(c.art_width, c.art_height, 11);
    // Rows are three pixels longer than the visible width, so a writer that steps by width instead
    // of pitch, or runs past the right edge, disturbs the padding and is caught.
    const int pitch = c.screen_width + 3;
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(pitch) * c.screen_height, padding);
    ASSERT_TRUE(
        upscale_nearest(art, screen.data(), c.screen_width, c.screen_height, pitch, c.scale, c.offset_x, c.offset_y));
    for (int y = 0; y < c.screen_height; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const std::uint32_t got = screen[static_cast<std::size_t>(y) * pitch + x];
            const std::uint32_t want =
                x < c.screen_width ? expected_pixel(art, c.scale, c.offset_x, c.offset_y, x, y) : padding;
            ASSERT_EQ(got, want) << "at " << x << "," << y;
        }
    }
}

// With offset -5 and scale 3, screen column 0 shows art column 5 / 3 = 1, already cut on its left.
// In the last case columns 0 to 5 give 150 / 100 to 155 / 100, all 1, so art pixel (1, 1) fills
// the screen.
INSTANTIATE_TEST_SUITE_P(Cases, UpscaleCases,
                         testing::Values(Case{108, 180, 1080, 1920, 10, 0, 60},  // bars above and below
                                         Case{83, 180, 1080, 2340, 13, 0, 0},    // one spare column on the right
                                         Case{102, 180, 720, 1280, 7, 3, 10},    // bars on all sides
                                         Case{120, 180, 480, 800, 4, 0, 40},     //
                                         Case{5, 3, 5, 3, 1, 0, 0},              // scale 1 fills the screen exactly
                                         Case{7, 5, 30, 20, 3, 4, 2},            // odd sizes
                                         Case{7, 5, 30, 20, 3, -5, -4},          // picture hanging off the top-left
                                         Case{7, 5, 30, 20, 3, 25, 17},          // and off the bottom-right
                                         Case{7, 5, 30, 20, 3, 40, 0},           // wholly off the screen
                                         Case{7, 5, 30, 20, 3, 0, -100},         //
                                         Case{7, 5, 30, 20, 0, 0, 0},            // no scale: all bars
                                         Case{4, 4, 6, 6, 100, -150, -150}));    // one huge square covers all

TEST(Upscale, WorkedExampleTallPhone) {
    // 2340 / 180 = 13; 1080 / 13 = 83 art columns covering 1079 screen columns.
    const Image art(83, 180, argb(10, 20, 30));
    std::vector<std::uint32_t> screen(1080 * 2340, padding);
    ASSERT_TRUE(upscale_nearest(art, screen.data(), 1080, 2340, 1080, 13, 0, 0));
    for (int y : {0, 1000, 2339}) {
        // Column 1078 is the last one of art column 82 (1078 / 13 = 82); column 1079 would need
        // art column 83, which does not exist.
        EXPECT_EQ(screen[static_cast<std::size_t>(y) * 1080 + 1078], argb(10, 20, 30)) << y;
        EXPECT_EQ(screen[static_cast<std::size_t>(y) * 1080 + 1079], opaque_black) << y;
    }
}

TEST(Upscale, OutputIsOpaqueWhateverTheArtAlpha) {
    Image art(2, 1);
    art.set(0, 0, argb(1, 2, 3, 0));
    art.set(1, 0, argb(4, 5, 6, 77));
    // At scale 2 the 2 x 1 art fills the 4 x 2 screen exactly: index 0 is the top-left corner and
    // index 7 the bottom-right one, from the second art pixel.
    std::vector<std::uint32_t> screen(4 * 2, padding);
    ASSERT_TRUE(upscale_nearest(art, screen.data(), 4, 2, 4, 2, 0, 0));
    EXPECT_EQ(screen[0], argb(1, 2, 3));
    EXPECT_EQ(screen[7], argb(4, 5, 6));
}

TEST(Upscale, UnusableTargetsAreRefusedUntouched) {
    const Image art(2, 2, argb(9, 9, 9));
    std::vector<std::uint32_t> screen(16, padding);
    // In turn: no buffer, no width, a negative height, and a pitch of 3 that is shorter than the
    // width of 4.
    EXPECT_FALSE(upscale_nearest(art, nullptr, 4, 4, 4, 1, 0, 0));
    EXPECT_FALSE(upscale_nearest(art, screen.data(), 0, 4, 4, 1, 0, 0));
    EXPECT_FALSE(upscale_nearest(art, screen.data(), 4, -1, 4, 1, 0, 0));
    EXPECT_FALSE(upscale_nearest(art, screen.data(), 4, 4, 3, 1, 0, 0));
    EXPECT_EQ(screen, std::vector<std::uint32_t>(16, padding));

    // An empty picture is no error: the target is usable, so it is filled with black.
    EXPECT_TRUE(upscale_nearest(Image(), screen.data(), 4, 4, 4, 2, 0, 0));
    EXPECT_EQ(screen, std::vector<std::uint32_t>(16, opaque_black));
}

}  // namespace
}  // namespace engine
