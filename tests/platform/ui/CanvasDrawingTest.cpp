#include <algorithm>
#include <limits>

#include "platform/gfx/Draw.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::test {
namespace {

// Pixels are written as alpha, red, green, blue from the highest byte down, while Color holds the
// same four channels as fractions from 0 to 1.
constexpr Pixel black = opaque_black, red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu;
constexpr Color red_c{1, 0, 0, 1}, green_c{0, 1, 0, 1};

class CanvasDrawingTest : public UiFixture {
protected:
    CanvasDrawingTest() {
        // 2 × 2: red, green over blue, white.
        picture = Image(2, 2);
        picture.set(0, 0, red);
        picture.set(1, 0, green);
        picture.set(0, 1, blue);
        picture.set(1, 1, white);
    }
    // The art frame's pixels in `rect`, row by row.
    std::vector<Pixel> pixels(IntRect rect) const {
        std::vector<Pixel> out;
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x) out.push_back(art_pixel(x, y));
        return out;
    }
    bool all_black(IntRect rect) const {
        for (Pixel p : pixels(rect))
            if (p != black) return false;
        return true;
    }
    // Position and size in pixels, measured from the parent's top left corner.
    static UiLayout box(int x, int y, int w, int h) {
        return UiLayout::at(ui_anchor::top_left, {static_cast<float>(x), static_cast<float>(y)},
                            {static_cast<float>(w), static_cast<float>(h)});
    }
    Image picture;
};

TEST_F(CanvasDrawingTest, PanelsDrawInHierarchyOrderAndHiddenOnesDoNot) {
    auto& back = make_panel(world, root(), "Back", box(10, 10, 20, 10), red_c);
    make_panel(world, back.game_object(), "Child", box(0, 0, 5, 5), green_c);  // a child draws over its parent
    make_panel(world, root(), "Later", box(25, 15, 10, 10), {0, 0, 1, 1});     // a later sibling over both
    auto& hidden = make_panel(world, root(), "Hidden", box(50, 50, 10, 10), red_c);
    auto& switched_off = make_panel(world, root(), "Off", box(70, 50, 10, 10), red_c);
    hidden.game_object().set_active(false);
    switched_off.set_enabled(false);
    step();

    // The child sits at (0, 0) of its parent, which is (10, 10) in the frame.
    EXPECT_EQ(art_pixel(10, 10), green);
    EXPECT_EQ(art_pixel(15, 12), red);
    // This is the last pixel of "Back", which covers x 10 to 29 and y 10 to 19. "Later" starts at
    // (25, 15) and so covers it.
    EXPECT_EQ(art_pixel(29, 19), blue);
    EXPECT_EQ(art_pixel(34, 24), blue);
    EXPECT_EQ(art_pixel(9, 10), black);
    EXPECT_EQ(art_pixel(30, 10), black);
    EXPECT_TRUE(all_black({50, 50, 10, 10}));
    EXPECT_TRUE(all_black({70, 50, 10, 10}));

    root().set_active(false);  // a hidden canvas draws nothing at all
    step();
    EXPECT_TRUE(all_black({0, 0, art_w, art_h}));
}

TEST_F(CanvasDrawingTest, TextIsDrawnInThePixelFontAlignedInItsRect) {
    auto& left = make_text(world, root(), "Left", box(4, 10, 100, 20), "Hi 1/5");
    left.align = TextAlign::Left;
    left.v_align = TextVAlign::Top;
    auto& centre = make_text(world, root(), "Centre", box(4, 40, 100, 20), "2/5", green_c);
    auto& right = make_text(world, root(), "Right", box(4, 70, 100, 20), "Big");
    right.align = TextAlign::Right;
    right.v_align = TextVAlign::Bottom;
    right.font_scale = 2;
    step();

    // The same words drawn straight with the font, where the alignment puts them.
    const PixelFont& font = canvas->font();
    Image expected(art_w, art_h, black);
    font.draw_text(expected, "Hi 1/5", 4, 10, Color::white());
    const int centre_w = font.text_width("2/5");
    font.draw_text(expected, "2/5", 4 + 50 - centre_w / 2, 40 + (20 - 9) / 2, green_c);
    // The right edge is 4 + 100 = 104 and the bottom is 70 + 20 = 90; at scale 2 the line is 18
    // high and starts at 72.
    font.draw_text(expected, "Big", 104 - font.text_width("Big", 2), 90 - 18, Color::white(), 2);
    // The whole frame is compared, so a stray pixel outside the texts fails too.
    EXPECT_EQ(renderer.art(), expected);

    // Changing the field is all it takes.
    centre.text.clear();
    left.text = "Bye";
    step();
    EXPECT_TRUE(all_black({4, 40, 100, 20}));
    EXPECT_FALSE(all_black({4, 10, 100, 20}));
}

TEST_F(CanvasDrawingTest, WrappedTextBreaksAtSpaces) {
    const PixelFont& font = canvas->font();
    // The limit is exactly the width of "Need 60", so a line that just fits must not be broken.
    const int width = font.text_width("Need 60");
    EXPECT_EQ(wrap_text(font, "Need 60 More Coins!", width), "Need 60\nMore\nCoins!");
    // A word wider than the limit stays in one piece, as there is no space to break at.
    EXPECT_EQ(wrap_text(font, "Unbreakable", 5), "Unbreakable");
    EXPECT_EQ(wrap_text(font, "a b\nc", 1000), "a b\nc");
    EXPECT_EQ(wrap_text(font, "", 10), "");
}

// A count like "10/12" in a narrow column breaks at its slash, only where
// it must and as few times as it must.
TEST_F(CanvasDrawingTest, WrappedTextBreaksAtItsMarkOnlyWhenTooWide) {
    const PixelFont& font = canvas->font();
    const struct {
        const char* text;
        int width;
        const char* shown;
    } cases[] = {
        {"10/12", font.text_width("10/12"), "10/12"},
        {"10/12", font.text_width("10/"), "10/\n12"},
        {"10/12", font.text_width("12"), "10\n/\n12"},
        {"0/6 a/b", font.text_width("0/6"), "0/6\na/b"},  // spaces first, then only the lines too wide
        {"/", 1, "/"},
    };
    for (const auto& c : cases) {
        UiText text(c.text);
        text.wrap = true;
        text.break_at = '/';
        const UiText laid_out(c.shown);  // the lines it should be drawn as
        const UiDrawArgs args{{0, 0, c.width, 40}, {1, 1}, 1, &font};
        EXPECT_EQ(text.drawn_rect(args), laid_out.drawn_rect(args)) << c.text << " in " << c.width;
    }
}

// A text with an accented capital (the accent two rows over the cap line)
// is centred whole where its box has room; in a box too low for it the
// letters keep their place and the accent rises out of the box.
TEST_F(CanvasDrawingTest, AccentsOverCapitalsAreCentredWithTheTextWhereTheyFit) {
    PixelGlyph capital{5, {}};
    capital.rows = {31, 31, 31, 31, 31, 31, 31, 0, 0};
    PixelGlyph accented = capital;
    accented.over = {4, 0};
    const PixelFont font({{U'O', capital}, {0xD6, accented}});
    const struct {
        const char* text;
        int box_height;
        IntRect drawn;
    } cases[] = {
        {"O", 13, {0, 2, 5, 9}},
        {"\xc3\x96", 13, {0, 1, 5, 11}},
        {"O", 10, {0, 0, 5, 9}},
        {"\xc3\x96", 10, {0, -2, 5, 11}},  // the letter where "O" stands
        {"\xc3\x96\nO", 30, {0, 4, 5, 21}},
    };
    for (const auto& c : cases) {
        const UiText text(c.text);
        const UiDrawArgs args{{-10, 0, 25, c.box_height}, {1, 1}, 1, &font};
        EXPECT_EQ(text.drawn_rect(args), c.drawn) << c.text << " in " << c.box_height;
    }
}

// A condensing text too wide for its box sets its letters with no space
// between them; one that fits, and one that does not condense, keep it.
TEST_F(CanvasDrawingTest, ACondensingTextTooWideForItsBoxDropsTheSpaceBetweenLetters) {
    const PixelFont& font = canvas->font();
    const int spaced = font.text_width("OPTIONS"), tight = font.text_width("OPTIONS", 1, true);
    ASSERT_EQ(spaced - tight, 6);
    const struct {
        int box_width;
        bool condense;
        int drawn_width;
    } cases[] = {
        {spaced, true, spaced}, {spaced - 1, true, tight}, {spaced - 1, false, spaced}, {tight - 5, true, tight}};
    for (const auto& c : cases) {
        UiText text("OPTIONS");
        text.condense = c.condense;
        const UiDrawArgs args{{0, 0, c.box_width, 10}, {1, 1}, 1, &font};
        EXPECT_EQ(text.drawn_rect(args).width, c.drawn_width) << c.box_width << (c.condense ? " condensing" : "");
    }
    // What is drawn is what is measured: no ink right of the tight "OPTIONS".
    Image image(40, 10, opaque_black);
    UiText text("OPTIONS");
    text.condense = true;
    text.align = TextAlign::Left;
    text.draw_ui(image, {{0, 0, spaced - 1, 10}, {1, 1}, 1, &font});
    bool ink_at_end = false, ink_after = false;
    for (int y = 0; y < 10; ++y) {
        ink_at_end = ink_at_end || image.at(tight - 1, y) != opaque_black;
        for (int x = tight; x < image.width(); ++x) ink_after = ink_after || image.at(x, y) != opaque_black;
    }
    EXPECT_TRUE(ink_at_end);
    EXPECT_FALSE(ink_after);
}

TEST_F(CanvasDrawingTest, ImagesStretchSitAtNativeSizeFillAndScroll) {
    const Sprite sprite(&picture);
    make_image(world, root(), "Stretched", box(0, 0, 4, 4), sprite);
    auto& native = make_image(world, root(), "Native", box(10, 0, 6, 6), sprite);
    // The 2 × 2 picture keeps its size and is centred in the 6 × 6 box: (6 - 2) / 2 = 2, so it
    // starts at (12, 2).
    native.native_size = true;
    auto& half = make_image(world, root(), "Half", box(20, 0, 4, 4), sprite);
    // Half of the 4 columns are drawn from the left; the picture is cut off, not squeezed.
    half.fill_amount = 0.5f;
    auto& scrolled = make_image(world, root(), "Scrolled", box(30, 0, 2, 2), sprite);
    scrolled.uv_offset = {2.5f, 0};  // whole turns wrap away: half a width
    make_image(world, root(), "Tinted", box(40, 0, 2, 2), sprite, {1, 1, 1, 0.5f});
    step();

    EXPECT_EQ(pixels({0, 0, 4, 4}), (std::vector<Pixel>{red, red, green, green, red, red, green, green,  //
                                                        blue, blue, white, white, blue, blue, white, white}));
    EXPECT_EQ(pixels({12, 2, 2, 2}), (std::vector<Pixel>{red, green, blue, white}));
    EXPECT_TRUE(all_black({10, 0, 6, 2}));
    EXPECT_EQ(pixels({20, 0, 4, 1}), (std::vector<Pixel>{red, red, black, black}));
    // The offset of 2.5 leaves 0.5, which is one of the two columns, so the columns of each row
    // change places.
    EXPECT_EQ(pixels({30, 0, 2, 2}), (std::vector<Pixel>{green, red, white, blue}));
    // Red at half alpha over black gives 255 × 0.5 = 127.5, rounded up to 128, which is 0x80.
    EXPECT_EQ(art_pixel(40, 0), 0xFF800000u);

    half.fill_amount = 0;
    step();
    EXPECT_TRUE(all_black({20, 0, 4, 4}));
}

TEST_F(CanvasDrawingTest, ControlStatesAndGroupsTintWhatIsDrawn) {
    Button& button = make_button(world, root(), "Button", box(10, 10, 40, 20), "", {});
    auto& group_panel = make_panel(world, root(), "Faded", box(60, 10, 10, 10), Color::white());
    auto& group = group_panel.game_object().add<InteractionGroup>();
    group.alpha = 0.5f;
    step();
    EXPECT_EQ(art_pixel(12, 12), white);
    EXPECT_EQ(art_pixel(62, 12), 0xFF808080u);

    press({20, 20});
    // No step() comes before this, so press() itself has to bring the new colour into the frame.
    EXPECT_EQ(art_pixel(12, 12), to_pixel(button.pressed_color));
    release({20, 20});
    EXPECT_EQ(art_pixel(12, 12), white);

    button.interactable = false;  // disabled: 0.78 grey at half alpha over black
    step();
    // 0x64 is 100: the grey is about 200 of 255, and half alpha over black halves it.
    EXPECT_EQ(art_pixel(12, 12), 0xFF646464u);

    // NaN makes comparisons such as alpha <= 0 false, so it needs its own case to be sure that it
    // hides the group.
    for (float hidden : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        group.alpha = hidden;
        step();
        EXPECT_TRUE(all_black({60, 10, 10, 10})) << hidden;
    }
}

TEST_F(CanvasDrawingTest, ScaledElementsDrawScaled) {
    auto& panel = make_panel(world, root(), "Pop", UiLayout::centred({20, 10}), red_c);
    make_text(world, panel.game_object(), "Label", UiLayout::fill(), "I", green_c);
    // Counts green over the whole frame; the label is the only green element, so this measures its
    // ink.
    auto green_count = [&] {
        const auto all = pixels({0, 0, art_w, art_h});
        return std::count(all.begin(), all.end(), green);
    };
    step();
    // The panel of 20 × 10 around (54, 90) covers x 44 to 63 and y 85 to 94, so column 43 is just
    // outside.
    EXPECT_EQ(pixels({43, 85, 1, 1}), std::vector<Pixel>{black});
    EXPECT_EQ(art_pixel(44, 85), red);
    const auto ink = green_count();
    EXPECT_GT(ink, 0);

    panel.game_object().set_local_scale({0.5f, 0.5f});  // about its centre (54, 90)
    step();
    // At half size the panel is 10 × 5, from x 49 to 58. Its rows run from 87.5 to 92.5, which
    // fills the rows 88 to 92.
    EXPECT_EQ(art_pixel(49, 88), red);
    EXPECT_EQ(art_pixel(48, 88), black);
    EXPECT_EQ(art_pixel(58, 92), red);
    EXPECT_EQ(art_pixel(58, 93), black);
    EXPECT_EQ(green_count(), ink);  // a font never shrinks below its own size

    panel.game_object().set_local_scale({2, 2});  // the label grows to a font scale of 2
    step();
    // Doubled to 40 × 20, the panel starts at (34, 80).
    EXPECT_EQ(art_pixel(34, 80), red);
    EXPECT_EQ(art_pixel(33, 80), black);
    // At font scale 2 each pixel of the letter becomes a block of 2 × 2, hence four times the ink.
    EXPECT_EQ(green_count(), 4 * ink);

    panel.game_object().set_local_scale({0.2f, 0.2f});  // shrunk away: no text at all
    step();
    // At a fifth of its size the panel is just 4 × 2, and the label is left out instead of being
    // drawn at its smallest size.
    EXPECT_EQ(green_count(), 0);
}

}  // namespace
}  // namespace engine::test
