/*
 * Drives a button on a canvas with made-up finger events and checks which of them end as clicks.
 * Positions are given in art pixels; the fixture turns them into screen positions, hands them to
 * the world's input and ticks a frame, so each press, move and release made through its helpers is
 * seen in a frame of its own. The button's callback adds to a counter, and the tests compare that
 * counter, the pressed state and what the canvas says about a point or a touch. Tests that need
 * two fingers in the same frame write to the input directly and tick once.
 */
#include <functional>
#include <string>

#include "tests/platform/ui/UiFixture.h"

namespace engine::test {
namespace {

class CanvasInputTest : public UiFixture {
protected:
    // A 40 × 20 button at (10, 10).
    Button& ok_button(GameObject* parent = nullptr) {
        // The callback keeps a reference to the fixture's counter, so clicks on buttons made here
        // add up in one place and a test that makes several rounds has to reset it.
        return counting_button("OK", UiLayout::at(ui_anchor::top_left, {10, 10}, {40, 20}), clicks, parent);
    }
    // The button covers columns 10 to 49 and rows 10 to 29, so the first two points lie on it and
    // the third is clear of it both ways.
    static constexpr Vec2 inside{20, 15}, also_inside{45, 28}, outside{80, 100};
    int clicks = 0;
};

TEST_F(CanvasInputTest, ClickNeedsPressAndReleaseOverTheButton) {
    ok_button();
    struct Case {
        const char* what;
        Vec2 press_at;
        std::vector<Vec2> moves;
        Vec2 release_at;
        int clicks;
    };
    // The last case pins the edge: 10 + 40 = 50, so column 49 is the button's last and a tap at
    // column 50 gives nothing. What happens between press and release does not matter, as the case
    // that leaves and comes back still clicks.
    const Case cases[] = {
        {"tap", inside, {}, inside, 1},
        {"moved within", inside, {also_inside}, also_inside, 1},
        {"released outside", inside, {}, outside, 0},
        {"pressed outside", outside, {inside}, inside, 0},
        {"left and came back", inside, {outside, also_inside}, also_inside, 1},
        {"just past the edge", {50, 15}, {}, {50, 15}, 0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        press(c.press_at);
        for (Vec2 m : c.moves) move(m);
        release(c.release_at);
        // The extra frame lets the ended touch leave before the next case presses with the same
        // finger number.
        step();
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(CanvasInputTest, ControlsThatDoNotAcceptInputGetNoPressAndNoClick) {
    // Both groups fill the whole frame, so the button keeps its place at (10, 10) while having two
    // groups above it, and a point used in other tests still hits it.
    GameObject& outer = make_ui_object(world, root(), "Outer", UiLayout::fill());
    GameObject& inner = make_ui_object(world, outer, "Inner", UiLayout::fill());
    auto& outer_group = outer.add<InteractionGroup>();
    auto& inner_group = inner.add<InteractionGroup>();
    Button& button = ok_button(&inner);
    UiGraphic& image = *button.game_object().get<UiImage>();

    struct Case {
        const char* what;
        std::function<void()> set_up;
        bool clicks;
        // Read from the button's image while the finger is down. A control that refuses input
        // shows the disabled colour whether the refusal is its own or a group's; a button switched
        // off as a component stays at the normal colour.
        Color tint_while_held;
    };
    const Case cases[] = {
        {"accepts input", [] {}, true, button.pressed_color},
        {"not interactable", [&] { button.interactable = false; }, false, button.disabled_color},
        {"button switched off", [&] { button.set_enabled(false); }, false, button.normal_color},
        {"group refuses", [&] { inner_group.interactable = false; }, false, button.disabled_color},
        {"outer group refuses", [&] { outer_group.interactable = false; }, false, button.disabled_color},
        {"refusing group switched off",
         [&] {
             outer_group.interactable = false;
             outer_group.set_enabled(false);
         },
         true, button.pressed_color},
    };
    for (const auto& c : cases) {
        // The cases change the same objects, so everything is put back to accepting first;
        // otherwise one refusal would leak into the next case.
        button.interactable = true;
        button.set_enabled(true);
        inner_group.interactable = outer_group.interactable = true;
        outer_group.set_enabled(true);
        c.set_up();
        clicks = 0;
        press(inside);
        EXPECT_EQ(button.pressed(), c.clicks) << c.what;
        EXPECT_EQ(image.state_tint(), c.tint_while_held) << c.what;
        EXPECT_EQ(button.click(), c.clicks) << c.what;  // from code, too
        release(inside);
        step();
        // An accepting button counts twice: once for the click made from code while the finger was
        // down, once for the release. A refusing one must count neither.
        EXPECT_EQ(clicks, c.clicks ? 2 : 0) << c.what;
        EXPECT_TRUE(canvas->is_over_ui(screen_at(inside))) << c.what << ": it still covers what is below";
    }
}

TEST_F(CanvasInputTest, RefusingInputDuringAPressCancelsTheClick) {
    Button& button = ok_button();
    press(inside);
    // Changed between the press and the release, when the button already counts as pressed; the
    // release alone must not be enough for a click.
    button.interactable = false;
    release(inside);
    EXPECT_EQ(clicks, 0);

    button.interactable = true;
    press(inside);
    // Leaving play drops the press at once, with no frame in between, and coming back does not
    // restore it, so the release that follows finds nothing to finish.
    button.game_object().set_active(false);
    EXPECT_FALSE(button.pressed());
    button.game_object().set_active(true);
    release(inside);
    EXPECT_EQ(clicks, 0);
}

TEST_F(CanvasInputTest, TheTopMostElementDecides) {
    int below_clicks = 0, above_clicks = 0;
    auto& below = counting_button("Below", UiLayout::at(ui_anchor::top_left, {10, 10}, {40, 20}), below_clicks);
    auto& above = counting_button("Above", UiLayout::at(ui_anchor::top_left, {30, 10}, {40, 20}), above_clicks);
    // The buttons span columns 10 to 49 and 30 to 69, so column 35 is on both and column 15 on the
    // first alone. The second was made later and lies on top.
    const Vec2 both{35, 15}, below_only{15, 15};

    tap(both);
    tap(below_only);
    EXPECT_EQ(below_clicks, 1);
    EXPECT_EQ(above_clicks, 1);

    // The label drawn over a button passes the touch to its button, even
    // when the label takes touches itself.
    above.game_object().child(0)->get<UiText>()->raycast_target = true;
    tap(both);
    EXPECT_EQ(above_clicks, 2);

    // A control on top that refuses input still covers the one below.
    above.interactable = false;
    tap(both);
    EXPECT_EQ(below_clicks, 1);

    // A panel over both stops every touch, unless its group lets touches through.
    auto& cover = make_panel(world, root(), "Cover", UiLayout::fill(), {0, 0, 0, 0.5f});
    above.interactable = true;
    // Neither tap may add anything: the sum stays at the 1 + 2 clicks counted before the panel
    // came.
    tap(both);
    tap(below_only);
    EXPECT_EQ(below_clicks + above_clicks, 3);
    cover.game_object().add<InteractionGroup>().blocks_input = false;
    tap(both);
    EXPECT_EQ(above_clicks, 3);
    // A hidden image takes no touches either.
    cover.game_object().get<InteractionGroup>()->blocks_input = true;
    cover.set_enabled(false);
    tap(below_only);
    EXPECT_EQ(below_clicks, 2);
    (void)below;
}

TEST_F(CanvasInputTest, ACanvasDrawnLaterCoversAnEarlierOne) {
    Button& button = ok_button();
    Canvas& overlay = make_canvas(world, "Overlay", 1);
    auto& dimmer = make_panel(world, overlay.game_object(), "Dimmer", UiLayout::fill(), {0, 0, 0, 0.5f});
    // The tap that follows relies on the overlay already taking part in input.
    step();  // the new canvas starts
    tap(inside);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(overlay.is_over_ui(screen_at(inside)));
    // Being covered and reaching a control are separate questions: the dimmer takes the touch, yet
    // it is no control, so the answer here is null while the overlay still reports the point as
    // its own.
    EXPECT_EQ(Canvas::control_at(world, screen_at(inside)), nullptr) << "a tap there reaches no control";

    overlay.layer_order = -1;  // now drawn first: the button lies above it
    tap(inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Canvas::control_at(world, screen_at(inside)), &button);
    (void)dimmer;
}

// Records, in its update, whether the UI took this frame's touch.
struct TouchSpy : Behaviour {
    // One entry for each frame the spy updates, in order, so the list can be compared with the
    // touch events that made those frames.
    std::vector<bool> seen;
    void update() override { seen.push_back(Canvas::touch_over_ui(world())); }
};

TEST_F(CanvasInputTest, GameInputCanTellTouchesTheUiTook) {
    // The spy thinks before the canvas does.
    world.destroy(root());
    // Made before the new canvas so that its update comes first. The answer must then be right
    // even when asked before the canvas has had its turn in the frame.
    auto& spy = world.create("Lanes").add<TouchSpy>();
    // The fixture's pointer still names the destroyed canvas and root() reads it, so it has to be
    // replaced before a button is placed under it.
    canvas = &make_canvas(world);
    ok_button();
    step();
    // Drops the entry from the start-up frame, leaving one for each of the six frames below.
    spy.seen.clear();

    press(inside);     // taken in the frame it begins
    move(outside);     // and for as long as it lasts
    release(outside);  // the frame it ends
    step();            // gone
    press(outside);    // a touch on the play field
    release(outside);
    EXPECT_EQ(spy.seen, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_TRUE(canvas->is_over_ui(screen_at(inside)));
    EXPECT_FALSE(Canvas::is_over_ui(world, screen_at(outside)));
}

TEST_F(CanvasInputTest, EachFingerPressesItsOwnControl) {
    int other_clicks = 0;
    ok_button();
    counting_button("Other", UiLayout::at(ui_anchor::top_left, {10, 60}, {40, 20}), other_clicks);
    // The fixture's press() would tick after each finger; writing to the input directly makes both
    // touches begin in the same frame. The second point is on the other button, which covers rows
    // 60 to 79.
    world.input().press(1, screen_at(inside));
    world.input().press(2, screen_at({20, 65}));
    step();
    world.input().release(2, screen_at({20, 65}));
    step();
    EXPECT_EQ(other_clicks, 1);
    EXPECT_EQ(clicks, 0);
    world.input().release(1, screen_at(inside));
    step();
    EXPECT_EQ(clicks, 1);
    // A touch still counts as taken in the frame it ends, which is this one for finger 1.
    EXPECT_TRUE(canvas->touch_taken(1));
    EXPECT_FALSE(canvas->touch_taken(2));  // it ended last frame
}

TEST_F(CanvasInputTest, AClickMaySwitchOffOrDestroyTheUi) {
    Button& button = ok_button();
    // This runs while the frame's touches are being handled, so the button and the canvas above it
    // go away before the second finger's release has been dealt with. That release must not reach
    // the destroyed button, hence one click and not two.
    button.on_click.add([&] {
        world.destroy(button.game_object());
        root().set_active(false);
    });
    // A second finger releases over the same button in the same frame.
    world.input().press(1, screen_at(inside));
    world.input().press(2, screen_at(inside));
    step();
    world.input().release(1, screen_at(inside));
    world.input().release(2, screen_at(inside));
    step();
    EXPECT_EQ(clicks, 1);
    // The canvas returns but the button does not, so the tap below finds no control and leaves no
    // touch marked as taken.
    root().set_active(true);
    tap(inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Canvas::touch_over_ui(world));
}

TEST_F(CanvasInputTest, NoCameraMeansNoTouches) {
    ok_button();
    // The canvas finds what is under a screen position through the camera, so with the camera's
    // object inactive even a point on the button counts as not over the UI.
    camera->game_object().set_active(false);
    tap(inside);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(canvas->is_over_ui(screen_at(inside)));
}

}  // namespace
}  // namespace engine::test
