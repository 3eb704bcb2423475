/*
 * Opens real windows through SDL and checks their size, their pixels and how they follow a resize.
 * Each fixture test gets its own window from SetUp, and is skipped where DISPLAY is not set.
 * Drawing goes from a small image, upscaled into the window's frame, through present to a saved
 * PNG that is compared with the image. The last test removes the display variables to see what
 * opening a window does without them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/display/WindowDisplay.h"
#include "platform/gfx/Draw.h"
#include "platform/gfx/PngFile.h"
#include "platform/gfx/Upscale.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class WindowDisplayTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY is not set: no X server to open a window on";
        std::string error;
        display_ = open_window_display(error);
        ASSERT_NE(display_, nullptr) << error;
        EXPECT_EQ(error, "");
    }

    // Polls until the window reports a resize, for at most two seconds.
    bool wait_for_resize() {
        // The resize comes back from the window system some time after it was asked for, so one
        // poll may be too early.
        for (int i = 0; i < 200; ++i) {
            InputEvents events;
            display_->poll(events);
            if (events.resized) return true;
            SDL_Delay(10);
        }
        return false;
    }

    // Draws a 4x4 art checker of two colours, upscaled to fill the window, presents it,
    // saves a screenshot and compares it with the art pixel by pixel.
    void draw_present_and_check(const char* name) {
        Image art(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) art.set(x, y, (x + y) % 2 ? argb(250, 120, 10) : argb(20, 60, 200));
        // The largest whole scale that fits, and at least 1. At 300 by 500 it is min(75, 125) =
        // 75, so the art covers 300 by 300 and the rows below must stay black.
        const int scale = std::max(1, std::min(display_->width() / 4, display_->height() / 4));
        ASSERT_TRUE(upscale_nearest(art, display_->pixels(), display_->width(), display_->height(),
                                    display_->pitch_pixels(), scale, 0, 0));
        display_->present();
        EXPECT_EQ(display_->last_error(), "");

        const test_support::TempFolder temp("window");
        const auto path = temp / (std::string(name) + ".png");
        std::string error;
        ASSERT_TRUE(display_->save_png(path, error)) << error;
        const Image shot = load_png(path, error);
        ASSERT_EQ(shot.width(), display_->width());
        ASSERT_EQ(shot.height(), display_->height());
        // These two points lie in neighbouring squares of the checker, so they differ unless
        // nothing was drawn.
        EXPECT_NE(shot.at(0, 0), shot.at(scale, 0)) << "the screenshot is blank";
        // Checks a sample, every seventh row and every fifth column, to keep large windows quick.
        for (int y = 0; y < shot.height(); y += 7) {
            for (int x = 0; x < shot.width(); x += 5) {
                const Pixel want = x < 4 * scale && y < 4 * scale ? art.at(x / scale, y / scale) : opaque_black;
                ASSERT_EQ(shot.at(x, y), want) << "at " << x << "," << y;
            }
        }
    }

    std::unique_ptr<WindowDisplay> display_;
};

TEST_F(WindowDisplayTest, OpensAPortraitSoftwareWindow) {
    EXPECT_FALSE(display_->is_headless());
    EXPECT_EQ(std::string(SDL_GetWindowTitle(display_->sdl_window())), "Bottle Lanes");
    EXPECT_GE(display_->height(), WindowDisplay::min_height);
    EXPECT_LE(display_->height(), WindowDisplay::default_height);
    // The width is a whole number, and one pixel of it changes the product by 16/9, about 1.8,
    // hence the tolerance of 2.
    EXPECT_NEAR(display_->width() * 16.0 / 9.0, display_->height(), 2.0);
    // No renderer behind the window surface: frames never go through OpenGL.
    EXPECT_EQ(SDL_GetRenderer(display_->sdl_window()), nullptr);
    EXPECT_GE(display_->pitch_pixels(), display_->width());
}

TEST_F(WindowDisplayTest, PresentsWhatWasDrawn) {
    draw_present_and_check("first");
}

TEST_F(WindowDisplayTest, ResizeGivesANewFrameOfTheNewSize) {
    display_->request_size(300, 500);
    ASSERT_TRUE(wait_for_resize());
    EXPECT_EQ(display_->width(), 300);
    EXPECT_EQ(display_->height(), 500);
    draw_present_and_check("resized");
}

// Saves an environment variable, removes it, and puts it back afterwards.
class UnsetEnvironment {
public:
    explicit UnsetEnvironment(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
        // The value was copied first, because the pointer from getenv may not survive a change to
        // the environment.
        unsetenv(name);
    }
    ~UnsetEnvironment() {
        if (!saved_.empty()) setenv(name_, saved_.c_str(), 1);
    }

private:
    // Kept as a pointer and not copied, so the name must outlive this object; string literals do.
    const char* name_;
    std::string saved_;
};

TEST(WindowDisplayFallback, WithoutADisplayThereIsNoInvisibleWindow) {
    UnsetEnvironment display("DISPLAY");
    UnsetEnvironment wayland("WAYLAND_DISPLAY");
    std::string error;
    // Declared after the two guards, so the window is closed before the variables are put back.
    std::unique_ptr<WindowDisplay> window = open_window_display(error);
    // Both outcomes are accepted, since the machine decides whether a console screen is available.
    if (window) {
        // A console display (KMS) is a real screen; a memory-only driver is not.
        const std::string driver = SDL_GetCurrentVideoDriver();
        EXPECT_NE(driver, "offscreen");
        EXPECT_NE(driver, "dummy");
    } else {
        EXPECT_NE(error.find("no display for a window"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
