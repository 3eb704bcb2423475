#include <cmath>
#include <limits>

#include "tests/platform/ui/UiFixture.h"

namespace engine::test {
namespace {

class SliderTest : public UiFixture {
protected:
    // 100 × 10 at (4, 50); its fill area, inset 1, spans x 5..102.
    Slider& volume(float min = 0, float max = 1, float value = 0.5f) {
        Slider& s = make_slider(world, root(), "Volume", UiLayout::at(ui_anchor::top_left, {4, 50}, {100, 10}), min,
                                max, value);
        s.on_value_changed = [this](float v) { changes.push_back(v); };
        return s;
    }
    // Where a touch at art column x lands on the fill area, as 0..1.
    static float along(float x) { return (x + 0.5f - 5) / 98; }
    std::vector<float> changes;
};

TEST_F(SliderTest, DraggingSetsTheValueAndTheFillFollows) {
    Slider& slider = volume();
    ASSERT_NE(slider.fill_object(), nullptr);
    EXPECT_EQ(slider.drag_rect(), (IntRect{5, 51, 98, 8}));
    EXPECT_EQ(ui_rect_of(*slider.fill_object()), (IntRect{5, 51, 49, 8}));

    press({30, 55});
    EXPECT_NEAR(slider.value(), along(30), 1e-4);
    step(3);          // holding still changes nothing
    move({2, 55});    // past the left end
    move({70, 150});  // a drag keeps going off the slider
    move({107, 55});  // past the right end
    release({107, 55});
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_NEAR(changes[0], along(30), 1e-4);
    EXPECT_EQ(changes[1], 0);
    EXPECT_NEAR(changes[2], along(70), 1e-4);
    EXPECT_EQ(changes[3], 1);
    EXPECT_EQ(ui_rect_of(*slider.fill_object()), slider.drag_rect());

    slider.set_value(0.25f);
    EXPECT_EQ(ui_rect_of(*slider.fill_object()).width, 25);  // 24.5 rounds up
    slider.set_value(0);
    EXPECT_EQ(ui_rect_of(*slider.fill_object()).width, 0);

    // A hidden fill (values too small to show) does not stop dragging.
    slider.fill_object()->set_active(false);
    tap({54, 55});
    EXPECT_NEAR(slider.value(), along(54), 1e-4);
}

TEST_F(SliderTest, ValuesStayInTheRangeAndOnlyChangesAreReported) {
    Slider& slider = volume(0, 10, 5);
    slider.set_whole_numbers(true);
    struct Case {
        float set, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{3.4f, 3}, {3.6f, 4}, {-5, 0}, {99, 10}, {nan, 10}, {10, 10}, {7.5f, 8}};
    for (const auto& c : cases) {
        slider.set_value(c.set);
        EXPECT_EQ(slider.value(), c.expected) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{3, 4, 0, 10, 8}));

    changes.clear();
    slider.set_value_without_notify(2);
    slider.set_range(5, 2.5f);  // reversed, and whole numbers: 3..5
    EXPECT_EQ(slider.min_value(), 3);
    EXPECT_EQ(slider.max_value(), 5);
    EXPECT_EQ(slider.value(), 3);
    slider.set_range(4, 4);
    EXPECT_EQ(slider.value(), 4);
    EXPECT_EQ(slider.normalized_value(), 0);
    slider.set_range(0, std::numeric_limits<float>::infinity());  // ignored
    EXPECT_EQ(slider.max_value(), 4);
    EXPECT_EQ(changes, (std::vector<float>{3, 4}));
}

TEST_F(SliderTest, WholeNumberDragsSnap) {
    Slider& slider = volume(0, 4, 0);
    slider.set_whole_numbers(true);
    press({63, 55});  // 0.597 of the way: 2.39
    move({80, 55});   // 0.77: 3.08
    release({80, 55});
    EXPECT_EQ(changes, (std::vector<float>{2, 3}));
}

TEST_F(SliderTest, ASliderThatRefusesInputIgnoresDrags) {
    Slider& slider = volume();
    slider.interactable = false;
    tap({90, 55});
    EXPECT_TRUE(changes.empty());

    slider.interactable = true;
    auto& group = root().add<InteractionGroup>(false);
    tap({90, 55});
    EXPECT_TRUE(changes.empty());

    // Refused in the middle of a drag: the drag stops there.
    group.interactable = true;
    press({20, 55});
    group.interactable = false;
    move({90, 55});
    release({90, 55});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(slider.value(), along(20), 1e-4);
}

}  // namespace
}  // namespace engine::test
