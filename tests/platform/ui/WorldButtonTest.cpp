/*
 * Checks a button that lives in the game world, with a box collider as its touch area. Each test
 * builds a small world with a camera, feeds one finger's touches in screen pixels, ticks frames
 * and reads a click counter.
 */
#include <gtest/gtest.h>

#include "platform/core/BoxCollider2D.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/WorldButton.h"

namespace engine::test {
namespace {

// A 108 by 180 pixel screen at 32 pixels a unit, centred on the origin,
// with a button one unit wide at the centre.
struct ButtonField {
    ButtonField() {
        world.log().set_echo(false);
        world.set_screen_size(108, 180);
        world.build([&] {
            // Half the view's height in units: 180 pixels / 32 / 2 = 2.8125.
            world.create("cam").add<Camera>().orthographic_size = 2.8125f;
            auto& o = world.create("switch");
            auto& box = o.add<BoxCollider2D>(Vec2{1, 1}, true);
            box.mask = 0;  // tapped, never touched
            button = &o.add<WorldButton>();
        });
        // The callback holds the address of this object, so a ButtonField must stay where it was
        // built.
        button->on_click.add([this] { ++clicks; });
        frame();
    }
    void frame() { world.tick(1.0 / 60.0); }
    void tap(Vec2 down, Vec2 up) {
        world.input().press(0, down);
        frame();
        if (up != down) world.input().move(0, up);
        frame();
        world.input().release(0, up);
        frame();
        // A second frame after the release, so that the ended touch is gone before another tap
        // uses finger 0.
        frame();
    }

    World world;
    WorldButton* button = nullptr;
    int clicks = 0;
};

// The button is 32 pixels wide, columns 38 to 70, so a point 40 to the right of its centre misses
// it.
constexpr Vec2 centre{54, 90}, beside{54 + 40, 90};

TEST(WorldButton, ClicksWhenATouchBeginsAndEndsOnIt) {
    ButtonField f;
    f.tap(centre, centre);
    EXPECT_EQ(f.clicks, 1);
    // The counter is not reset between taps; staying at 1 means the tap added nothing.
    f.tap(beside, beside);
    EXPECT_EQ(f.clicks, 1) << "a touch beside it is not for it";
    f.tap(centre, beside);
    EXPECT_EQ(f.clicks, 1) << "sliding off before lifting the finger takes the press back";
    f.tap(beside, centre);
    EXPECT_EQ(f.clicks, 1) << "a touch that began elsewhere is not a press";
}

TEST(WorldButton, SaysNothingWhileNotInteractable) {
    ButtonField f;
    f.button->interactable = false;
    f.tap(centre, centre);
    EXPECT_EQ(f.clicks, 0);
    f.button->interactable = true;
    f.world.input().press(0, centre);
    f.frame();
    // Off and on again between two frames, so no frame sees the button inactive; leaving play must
    // itself drop the press.
    f.button->game_object().set_active(false);
    f.button->game_object().set_active(true);
    f.world.input().release(0, centre);
    f.frame();
    f.frame();
    EXPECT_EQ(f.clicks, 0) << "a press from before it left play is over";
}

}  // namespace
}  // namespace engine::test
