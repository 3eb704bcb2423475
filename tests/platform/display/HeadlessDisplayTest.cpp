/*
 * Exercises the display whose frame lives in plain memory, so these tests need no screen. Pixels
 * are written straight into the frame, then read back either directly or through a PNG saved in a
 * temporary folder. Size changes travel the other way, from the display to the caller, as a flag
 * set by the next poll.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/display/HeadlessDisplay.h"
#include "platform/gfx/PngFile.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(HeadlessDisplay, FrameIsMemoryOfTheGivenSize) {
    HeadlessDisplay display(1080, 1920);
    EXPECT_TRUE(display.is_headless());
    EXPECT_EQ(display.width(), 1080);
    EXPECT_EQ(display.height(), 1920);
    EXPECT_EQ(display.pitch_pixels(), 1080);
    ASSERT_NE(display.pixels(), nullptr);
    EXPECT_EQ(display.pixels()[0], opaque_black);
    // The last pixel of the frame: rows have no padding here, so this index is the far corner, and
    // a frame allocated too small would be overrun.
    display.pixels()[1080 * 1920 - 1] = argb(1, 2, 3);
    display.present();
    display.present();
    EXPECT_EQ(display.presented_frames(), 2);

    InputEvents events;
    display.poll(events);
    EXPECT_TRUE(events.pointers.empty());
    EXPECT_FALSE(events.resized || events.back_pressed || events.quit_requested);
}

TEST(HeadlessDisplay, SizesAreClamped) {
    HeadlessDisplay tiny(0, -5);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
    HeadlessDisplay huge(100000, 10);
    EXPECT_EQ(huge.width(), HeadlessDisplay::max_side);
}

TEST(HeadlessDisplay, ResizeIsReportedOnceAndKeepsWhatThePollerHad) {
    HeadlessDisplay display(100, 200);
    display.resize(300, 150);
    EXPECT_EQ(display.width(), 300);
    EXPECT_EQ(display.height(), 150);
    InputEvents events;
    events.back_pressed = true;  // put there by someone else before the poll
    display.poll(events);
    EXPECT_TRUE(events.resized);
    EXPECT_TRUE(events.back_pressed);
    // Polling adds to the events it is given, so the old flag must be cleared before the second
    // poll can show that the resize isn't reported again.
    events.clear();
    display.poll(events);
    EXPECT_FALSE(events.resized);
}

TEST(HeadlessDisplay, ScreenshotIsTheFrameMadeOpaque) {
    HeadlessDisplay display(3, 2);
    display.pixels()[0] = argb(255, 0, 0);
    // In a frame 3 pixels wide, index 4 is x 1, y 1, which is where the saved image is checked
    // below.
    display.pixels()[4] = argb(0, 255, 0, 0);  // a stray alpha must not punch a hole
    const test_support::TempFolder temp("headless");
    const auto path = temp / "frame.png";
    std::string error;
    ASSERT_TRUE(display.save_png(path, error)) << error;
    const Image saved = load_png(path, error);
    ASSERT_EQ(saved.width(), 3);
    ASSERT_EQ(saved.height(), 2);
    EXPECT_EQ(saved.at(0, 0), argb(255, 0, 0));
    EXPECT_EQ(saved.at(1, 1), argb(0, 255, 0));
    EXPECT_EQ(saved.at(2, 1), opaque_black);

    EXPECT_FALSE(display.save_png(temp / "no_such_dir" / "x.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
