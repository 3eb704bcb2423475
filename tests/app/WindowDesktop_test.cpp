#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/ui/ButtonsOnScreen.h"
#include "tests/app/WindowedGameHost.h"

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

}  // namespace
}  // namespace app
