#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/ui/ButtonsOnScreen.h"
#include "tests/app/WindowedGameHost.h"
#include "tests/app/XWindowGeometry.h"

namespace app {
namespace {

class WindowDesktop : public WindowedGameHost {};

// The desktop's screensaver may come on the menu and whenever play stands
// still (a panel, a pause, a window in the background), never mid-play.
TEST_F(WindowDesktop, TheScreensaverWaitsOnlyWhilePlayRuns) {
    Options menu;
    menu.scene = 1;
    start(menu);
    run_for(0.2);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "on the menu";

    Options level;
    level.level = 1;
    level.no_tutorials = true;
    start(level);
    run_for(0.2);
    const auto buttons = engine::buttons_on_screen(host_->world());
    if (const engine::ButtonOnScreen* no = engine::find_button(buttons, "No")) no->button->click();
    run_for(0.2);
    // Another test's window on the same X server may take the focus, and a
    // game that loses the player pauses: then the screensaver may come.
    const bool playing = host_->world().time().time_scale() > 0;
    EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, !playing) << (playing ? "mid-play" : "paused");
    if (!playing) return;
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.windowID = SDL_GetWindowID(window().sdl_window());
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    escape.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&escape), 1) << SDL_GetError();
    run_for(0.2);
    ASSERT_EQ(host_->world().time().time_scale(), 0) << "Escape paused the level";
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "paused";
}

// Xvfb runs no window manager: full screen there is the window itself made
// as large as the screen (SDL's request would go unanswered and a screen-sized
// picture would be drawn into the unchanged window), and back again.
TEST_F(WindowDesktop, FullScreenWithNoWindowManagerCoversTheScreenAndComesBack) {
    Options o;
    o.scene = 1;
    o.width = 360;
    o.height = 640;
    o.size_given = true;
    start(o);
    run_for(0.2);
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();
    host_->display().toggle_fullscreen();
    run_for(0.3);
    EXPECT_TRUE(window().fullscreen());
    const SDL_Rect full = x_window_geometry(window().sdl_window());
    EXPECT_EQ(full.w, screen.w);
    EXPECT_EQ(full.h, screen.h);
    EXPECT_EQ(host_->display().width(), screen.w) << "the frame is drawn at the size the screen shows";
    EXPECT_EQ(host_->display().height(), screen.h);

    host_->display().toggle_fullscreen();
    run_for(0.3);
    EXPECT_FALSE(window().fullscreen());
    const SDL_Rect back = x_window_geometry(window().sdl_window());
    EXPECT_EQ(back.w, 360);
    EXPECT_EQ(back.h, 640);
    EXPECT_EQ(host_->display().width(), 360);
    EXPECT_EQ(window().windowed_size().x, 360) << "the window's own size is what the next start opens at";
}

}  // namespace
}  // namespace app
