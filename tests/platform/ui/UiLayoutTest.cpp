/*
 * Checks how UI layouts turn into whole-pixel rectangles. The UiSpace tests work on plain values:
 * a frame gives a space, child() applies a layout and a scale to it, and pixel_rect() reads off
 * the rounded result. safe_frame() is then checked as arithmetic on a viewport, a zoom and insets.
 * The UiRectTest cases put the same rules through a live world, where rectangles are read from
 * objects under the canvas and depend on the camera, the safe insets and the parent chain.
 */
#include <cmath>
#include <limits>

#include "platform/ui/SafeFrame.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::test {
namespace {

struct LayoutCase {
    const char* what;
    UiLayout layout;
    Vec2 scale;
    IntRect expected;  // in a 100 × 60 parent at (10, 20)
};

TEST(UiSpaceTest, PlacesChildrenByAnchorPivotOffsetSizeAndScale) {
    const UiSpace parent =
        UiSpace::frame(120, 100).child(UiLayout::at(ui_anchor::top_left, {10, 20}, {100, 60}), {1, 1});
    ASSERT_EQ(parent.pixel_rect(), (IntRect{10, 20, 100, 60}));
    // The parent spans x 10 to 110 and y 20 to 80, so its centre is (60, 50). A centred 11 × 7 box
    // starts at 54.5 and 46.5, and halves round up to 55 and 47. With anchors from 0.5 to 1 the
    // stretch is 50 wide; the size of 10 is added to it, giving 60.
    const LayoutCase cases[] = {
        {"fills the parent", UiLayout::fill(), {1, 1}, {10, 20, 100, 60}},
        {"fills less an inset", UiLayout::fill(3), {1, 1}, {13, 23, 94, 54}},
        {"top-right corner, moved in", UiLayout::at(ui_anchor::top_right, {-2, 2}, {9, 9}), {1, 1}, {99, 22, 9, 9}},
        {"bottom-left corner", UiLayout::at(ui_anchor::bottom_left, {1, -1}, {4, 6}), {1, 1}, {11, 73, 4, 6}},
        {"centred, odd size", UiLayout::centred({11, 7}), {1, 1}, {55, 47, 11, 7}},
        {"scaled about its centre", UiLayout::centred({20, 10}), {2, 0.5f}, {40, 48, 40, 5}},
        {"shrunk to nothing", UiLayout::centred({20, 10}), {0, 0}, {60, 50, 0, 0}},
        {"mirrored keeps a positive size", UiLayout::centred({20, 10}), {-1, 1}, {50, 45, 20, 10}},
        {"wider stretch than anchors", {{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {10, -20}}, {1, 1}, {60, 20, 60, 40}},
        {"size more negative than the stretch", UiLayout::fill(80), {1, 1}, {60, 50, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(parent.child(c.layout, c.scale).pixel_rect(), c.expected) << c.what;
}

TEST(UiSpaceTest, ScaleCarriesToChildrenAboutTheParentsPivot) {
    // A 20 × 20 box centred at (50, 50), scaled 2: its top-left quarter child
    // becomes 20 × 20 at the scaled box's top-left corner.
    const UiSpace box = UiSpace::frame(100, 100).child(UiLayout::centred({20, 20}), {2, 2});
    EXPECT_EQ(box.pixel_rect(), (IntRect{30, 30, 40, 40}));
    const UiSpace quarter = box.child(UiLayout::at(ui_anchor::top_left, {}, {10, 10}), {1, 1});
    EXPECT_EQ(quarter.pixel_rect(), (IntRect{30, 30, 20, 20}));
}

TEST(UiSpaceTest, BrokenNumbersGiveAnEmptyRect) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const UiSpace frame = UiSpace::frame(100, 100);
    // One NaN or infinite component empties the whole rectangle, even though the other axis has a
    // usable size of 10.
    EXPECT_EQ(frame.child(UiLayout::centred({10, 10}), {nan, 1}).pixel_rect(), IntRect{});
    EXPECT_EQ(frame.child(UiLayout::centred({inf, 10}), {1, 1}).pixel_rect(), IntRect{});
    EXPECT_EQ(frame.child(UiLayout::centred({1e30f, 10}), {1, 1}).pixel_rect().height, 10);  // clamped, no overflow
    // A negative width counts as 0, while the valid height is kept.
    EXPECT_EQ(UiSpace::frame(-5, 10).pixel_rect(), (IntRect{0, 0, 0, 10}));
}

TEST(SafeFrameTest, KeepsWholeArtPixelsClearOfTheInsetsPastTheBars) {
    // A 100 × 200 frame at scale 3 on a 306 × 610 screen: bars of 3 px left
    // and right, 5 px below and 5 above.
    const IntRect viewport{3, 5, 300, 600};
    // Insets run left, top, right, bottom in screen pixels. Each side loses its inset less the
    // bar, divided by the scale of 3 and rounded up: a left inset of 33 gives (33 - 3) / 3 = 10
    // and a right one of 30 gives 9, which leaves 81 of 100. An inset smaller than its bar takes
    // nothing.
    const struct {
        const char* what;
        Insets safe;
        IntRect expected;
    } cases[] = {
        {"no insets", {}, {0, 0, 100, 200}},
        {"a notch: 40 px less the 5 px bar, rounded up to whole pixels", {0, 40, 0, 0}, {0, 12, 100, 188}},
        {"a gesture bar the bar below already clears", {0, 0, 0, 5}, {0, 0, 100, 200}},
        {"one pixel past the bar takes a whole art pixel", {4, 0, 0, 6}, {1, 0, 99, 199}},
        {"sideways insets", {33, 0, 30, 0}, {10, 0, 81, 200}},
        {"insets larger than the screen leave nothing", {0, 400, 0, 400}, {0, 132, 100, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(safe_frame(100, 200, viewport, 3, 306, 610, c.safe), c.expected) << c.what;
}

class UiRectTest : public UiFixture {};

TEST_F(UiRectTest, TheUiKeepsInsideTheScreensSafeArea) {
    auto& corner = make_ui_object(world, root(), "Corner", UiLayout::at(ui_anchor::top_left, {2, 2}, {9, 9}));
    auto& dimmer = make_ui_object(world, root(), "Dimmer", UiLayout::fill());
    // At zoom 2 the bottom inset of 3.5 rounds up to 4, so the layout loses 10 + 4 = 14 rows. The
    // frame itself stays whole.
    world.set_safe_insets({0, 20, 0, 7});  // 10 and 3.5 art pixels
    EXPECT_EQ(canvas->frame_rect(), (IntRect{0, 0, art_w, art_h}));
    EXPECT_EQ(canvas->layout_rect(), (IntRect{0, 10, art_w, art_h - 14}));
    EXPECT_EQ(ui_rect_of(corner), (IntRect{2, 12, 9, 9}));
    EXPECT_EQ(ui_rect_of(dimmer), (IntRect{0, 10, art_w, art_h - 14}));
}

TEST_F(UiRectTest, RectFollowsTheArtFrameAndTheHierarchy) {
    GameObject& panel = make_ui_object(world, root(), "Panel", UiLayout::at(ui_anchor::bottom, {0, -4}, {60, 30}));
    GameObject& bare = world.create("Bare", &panel);  // no UiRect: fills its parent
    auto& label = make_text(world, bare, "Label", UiLayout::at(ui_anchor::top_left, {2, 3}, {20, 9}), "Hi");

    EXPECT_EQ(canvas->frame_rect(), (IntRect{0, 0, art_w, art_h}));
    // Centred on the bottom edge: x is (108 - 60) / 2 = 24 and y is 180 - 4 - 30 = 146.
    EXPECT_EQ(panel.get<UiRect>()->rect(), (IntRect{24, 146, 60, 30}));
    EXPECT_EQ(ui_rect_of(bare), (IntRect{24, 146, 60, 30}));
    EXPECT_EQ(label.game_object().get<UiRect>()->rect(), (IntRect{26, 149, 20, 9}));

    // A wider screen gives a wider art frame; anchored elements follow it.
    camera->art_width = 120;
    // Read with no step in between, so the rectangle has to reflect the camera's new width at
    // once.
    EXPECT_EQ(panel.get<UiRect>()->rect(), (IntRect{30, 146, 60, 30}));

    panel.get<UiRect>()->offset = {0, 0};
    panel.set_local_scale({0.5f, 0.5f});
    EXPECT_EQ(panel.get<UiRect>()->rect(), (IntRect{45, 165, 30, 15}));
    // Half scale puts the label's top at 165 + 1.5 = 166.5, rounded to 167, and its bottom at 171.
    // Edges are rounded rather than sizes, so a height of 4.5 comes out as 4.
    EXPECT_EQ(label.game_object().get<UiRect>()->rect(), (IntRect{46, 167, 10, 4}));
}

}  // namespace
}  // namespace engine::test
