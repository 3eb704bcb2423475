#pragma once
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "platform/display/WindowDisplay.h"
#include "platform/render/Camera.h"
#include "platform/ui/ButtonsOnScreen.h"
#include "tests/support/TempFolder.h"

namespace app {

// Other tests' windows on the same X server come and go and take the focus
// with them; a game that loses the player pauses. A test that plays a whole
// level keeps those away from its own window while it runs.
struct FocusKept {
    FocusKept() { SDL_SetEventFilter(drop_focus_lost, nullptr); }
    ~FocusKept() { SDL_SetEventFilter(nullptr, nullptr); }
    FocusKept(const FocusKept&) = delete;
    FocusKept& operator=(const FocusKept&) = delete;
    static int drop_focus_lost(void*, SDL_Event* event) {
        return event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST ? 0 : 1;
    }
};

// Window runs; skipped where there is no X display.
class WindowedGameHost : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display (the test command runs under xvfb-run)";
        dir_ = std::make_unique<test_support::TempFolder>("host-windowed");
    }
    void TearDown() override {
        host_.reset();
        dir_.reset();
    }
    void start(Options o) {
        o.data_dir = dir_->string();
        if (!o.seed) o.seed = 1;  // window runs in tests repeat too
        host_.reset();            // a second start follows the first one's quit
        host_ = std::make_unique<GameHost>(o);
        host_->world().log().set_echo(false);
        ASSERT_TRUE(host_->start(BL_GAME_EXECUTABLE));
        ASSERT_FALSE(host_->headless()) << "no window could be opened";
    }
    engine::WindowDisplay& window() { return dynamic_cast<engine::WindowDisplay&>(host_->display()); }
    // Runs the loop for `seconds` of real time; how many passes it made.
    int run_for(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int passes = 0;
        for (; std::chrono::steady_clock::now() < end; ++passes) EXPECT_TRUE(host_->step());
        return passes;
    }
    // Runs the loop while `still` holds, for `seconds` of real time at most.
    template <class Condition>
    void run_while(Condition still, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (still() && std::chrono::steady_clock::now() < end) EXPECT_TRUE(host_->step());
    }
    // Puts a press of the left mouse button at the middle of a button into SDL's queue, as X would.
    void press_mouse_on(const std::string& label) {
        const auto buttons = engine::buttons_on_screen(host_->world());
        const engine::ButtonOnScreen* b = engine::find_button(buttons, label);
        ASSERT_NE(b, nullptr) << engine::describe_buttons(buttons);
        auto* camera = dynamic_cast<engine::Camera*>(host_->world().main_camera());
        const engine::Vec2 at =
            camera->art_to_screen({b->rect.x + b->rect.width / 2.0f, b->rect.y + b->rect.height / 2.0f});
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.windowID = SDL_GetWindowID(window().sdl_window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.x = static_cast<int>(at.x);
        event.button.y = window().height() - static_cast<int>(at.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    std::unique_ptr<test_support::TempFolder> dir_;
    std::unique_ptr<GameHost> host_;
};

}  // namespace app
