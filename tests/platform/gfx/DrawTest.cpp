/*
 * Checks the software drawing routines on small images whose results can be worked out by hand or
 * by a slow reference. The reference blit clips, flips, tints and blends one pixel at a time, and
 * the real blit must give an identical image for both chosen and random rectangles. The other
 * tests pin exact blending results, clipping at the image edges, coordinates near the limits of
 * int, and empty images.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "platform/gfx/Draw.h"

namespace engine {
namespace {

constexpr Pixel blue = argb(0, 0, 255);
constexpr Pixel red = argb(255, 0, 0);

// A 3x2 source with a distinct colour in every pixel, some translucent or clear.
Image numbered_source() {
    Image source(3, 2);
    source.set(0, 0, argb(10, 0, 0));
    source.set(1, 0, argb(20, 0, 0));
    source.set(2, 0, argb(30, 0, 0, 128));
    source.set(0, 1, argb(40, 0, 0));
    source.set(1, 1, transparent_pixel);
    source.set(2, 1, argb(60, 0, 0));
    return source;
}

// Pixel by pixel, the way the drawing is defined.
Image reference_blit(Image target, const Image& source, IntRect rect, int x, int y, Pixel tint, bool flip) {
    for (int j = 0; j < rect.height; ++j) {
        for (int i = 0; i < rect.width; ++i) {
            // The rectangle may reach outside the source; those positions draw nothing but still
            // take up their place in the rectangle.
            if (!source.contains(rect.x + i, rect.y + j)) continue;
            const Pixel s = source.at(rect.x + i, rect.y + j);
            // Mirrors within the whole requested rectangle, not the part left after clipping. For
            // a rectangle 3 wide starting at source column -1 and drawn at x = 1, source column 1
            // has i = 2 and lands on column 3, or on 1 when flipped.
            const int tx = flip ? x + rect.width - 1 - i : x + i;
            if (!target.contains(tx, y + j)) continue;
            // The tint scales all four channels before blending, so a translucent tint also lowers
            // the source's alpha.
            const Pixel t = argb(static_cast<std::uint8_t>(div255(red_of(s) * red_of(tint))),
                                 static_cast<std::uint8_t>(div255(green_of(s) * green_of(tint))),
                                 static_cast<std::uint8_t>(div255(blue_of(s) * blue_of(tint))),
                                 static_cast<std::uint8_t>(div255(alpha_of(s) * alpha_of(tint))));
            target.set(tx, y + j, blend_over(target.at(tx, y + j), t));
        }
    }
    return target;
}

TEST(Draw, BlitMatchesPixelByPixelDrawingWhereverItLands) {
    const Image source = numbered_source();
    const IntRect whole{0, 0, 3, 2};
    struct Case {
        IntRect rect;
        int x, y;
    };
    // The first seven move the whole source around and past the target's edges: at (3, 3) one
    // pixel remains, at (4, 0) and (-3, 0) none. The others use rectangles that leave the source,
    // have zero or negative width, or miss the source entirely.
    const Case cases[] = {
        {whole, 1, 1},        {whole, -1, 0},        {whole, -2, -1},      {whole, 3, 3},          {whole, 4, 0},
        {whole, -3, 0},       {whole, 0, -2},        {{1, 0, 2, 2}, 0, 0}, {{-1, -1, 3, 3}, 1, 1}, {{2, 1, 5, 5}, 0, 0},
        {{0, 0, 0, 2}, 0, 0}, {{0, 0, -2, 2}, 0, 0}, {{5, 5, 2, 2}, 0, 0},
    };
    for (bool flip : {false, true}) {
        for (const Case& c : cases) {
            Image target(4, 4, blue);
            const Image expected = reference_blit(target, source, c.rect, c.x, c.y, 0xFFFFFFFF, flip);
            blit(target, source, c.rect, c.x, c.y, Color::white(), flip);
            EXPECT_EQ(target, expected) << "rect " << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x"
                                        << c.rect.height << " at " << c.x << "," << c.y << (flip ? " flipped" : "");
        }
    }
}

TEST(Draw, RandomBlitsMatchTheReferenceWithTints) {
    // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced
    // by its number.
    std::mt19937 random(7);
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Image source(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) source.set(x, y, static_cast<Pixel>(random()));
    for (int round = 0; round < 300; ++round) {
        // Odd rounds force an opaque target, while even rounds keep random alpha, so both cases of
        // blending are covered.
        Image target(9, 8, static_cast<Pixel>(random()) | (round % 2 ? opaque_black : 0));
        // The ranges go past the 7x5 source on each side and include sizes of 0 and -1, which must
        // draw nothing.
        const IntRect rect{any(-3, 8), any(-3, 6), any(-1, 9), any(-1, 7)};
        const int x = any(-10, 10), y = any(-10, 10);
        const bool flip = any(0, 1) == 1;
        const Color tint =
            round % 3
                ? Color::from_rgba8(static_cast<std::uint8_t>(any(0, 255)), static_cast<std::uint8_t>(any(0, 255)),
                                    static_cast<std::uint8_t>(any(0, 255)), static_cast<std::uint8_t>(any(0, 255)))
                : Color::white();
        const Image expected = reference_blit(target, source, rect, x, y, to_pixel(tint), flip);
        blit(target, source, rect, x, y, tint, flip);
        ASSERT_EQ(target, expected) << "round " << round;
    }
}

TEST(Draw, FlipMirrorsAndTintMultiplies) {
    Image source(2, 1);
    source.set(0, 0, argb(255, 255, 255));
    source.set(1, 0, red);
    Image target(2, 1, blue);
    // The flip puts red in column 0 and white in column 1. The tint's 0.5 becomes 128, so white
    // turns into (128, 255, 0) and red into (128, 0, 0).
    blit(target, source, 0, 0, Color{0.5f, 1.0f, 0.0f, 1.0f}, true);
    EXPECT_EQ(target.at(0, 0), argb(128, 0, 0));
    EXPECT_EQ(target.at(1, 0), argb(128, 255, 0));
}

TEST(Draw, BlendingIsSourceOver) {
    // With alpha 128 the source gives 255 * 128 / 255 = 128 and the target keeps 255 * 127 / 255 =
    // 127.
    EXPECT_EQ(blend_over(blue, argb(255, 0, 0, 128)), argb(128, 0, 127));
    EXPECT_EQ(blend_over(blue, argb(255, 0, 0, 0)), blue);
    // Over a clear target the source keeps its full colour; it must not be darkened by the
    // invisible pixel beneath.
    EXPECT_EQ(blend_over(transparent_pixel, argb(255, 0, 0, 128)), argb(255, 0, 0, 128));
    // The result's alpha is 128 + 128 * 127 / 255, about 192. Colours are weighted by their share
    // of it: red 255 * 128 / 192 = 170 and blue 255 * 64 / 192 = 85.
    EXPECT_EQ(blend_over(argb(0, 0, 255, 128), argb(255, 0, 0, 128)), argb(170, 0, 85, 192));

    Image target(1, 1, blue);
    blit(target, Image(1, 1, red), 0, 0, Color{1, 1, 1, 0.5f});
    EXPECT_EQ(target.at(0, 0), argb(128, 0, 127));
}

TEST(Draw, FillRectClipsAndBlends) {
    Image target(4, 3, blue);
    // Columns -2 to 1 and rows 1 to 10 are asked for; only columns 0 and 1 of rows 1 and 2 exist.
    fill_rect(target, {-2, 1, 4, 10}, Color::from_rgba8(255, 0, 0));
    EXPECT_EQ(target.at(0, 0), blue);
    EXPECT_EQ(target.at(0, 1), red);
    EXPECT_EQ(target.at(1, 2), red);
    EXPECT_EQ(target.at(2, 1), blue);

    fill_rect(target, {3, 0, 1, 1}, Color::from_rgba8(255, 0, 0, 128));
    EXPECT_EQ(target.at(3, 0), argb(128, 0, 127));

    const Image before = target;
    fill_rect(target, {0, 0, -1, 3}, Color::white());
    fill_rect(target, {0, 0, 4, 3}, Color::clear());
    // Adding x and width as int would overflow here, so the clipping has to work without that sum
    // wrapping round.
    fill_rect(target, {INT_MAX - 1, INT_MIN, INT_MAX, INT_MAX}, Color::white());
    EXPECT_EQ(target, before);
    // INT_MIN + INT_MAX is -1, so this huge rectangle still ends before the first pixel.
    fill_rect(target, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Color::white());
    EXPECT_EQ(target, before);
}

TEST(Draw, ClearAndPoints) {
    Image target(2, 2);
    // Clearing stores the colour with its alpha as given, where blending would mix it with the old
    // pixel.
    clear(target, Color::from_rgba8(1, 2, 3, 4));
    EXPECT_EQ(target.at(1, 1), argb(1, 2, 3, 4));
    clear(target, Color::black());
    // Alpha 51 is a fifth of 255, so white over black gives 51.
    draw_point(target, 1, 0, Color::from_rgba8(255, 255, 255, 51));
    EXPECT_EQ(target.at(1, 0), argb(51, 51, 51));
    const Image before = target;
    draw_point(target, 2, 0, Color::white());
    draw_point(target, -1, 0, Color::white());
    draw_point(target, 0, INT_MIN, Color::white());
    EXPECT_EQ(target, before);
}

TEST(Draw, EmptyImagesAreSafe) {
    Image empty;
    Image target(2, 2, blue);
    // An empty image is tried both as source and as target.
    blit(target, empty, 0, 0);
    blit(empty, target, 0, 0);
    fill_rect(empty, {0, 0, 5, 5}, Color::white());
    clear(empty, Color::white());
    EXPECT_EQ(target, Image(2, 2, blue));
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace engine
