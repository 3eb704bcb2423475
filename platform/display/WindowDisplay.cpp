#include "platform/display/WindowDisplay.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Phones' browsers vibrate; a desktop's ignores it.
EM_JS(void, browser_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
#endif

#include "platform/display/SurfaceCopy.h"
#include "platform/gfx/Pixel.h"

namespace engine {

namespace {

// 540 x 960, or as much of that shape as fits nine tenths of the desktop.
SDL_Point window_size_for_desktop() {
    SDL_Rect usable{0, 0, 0, 0};
    SDL_Point size{WindowDisplay::default_width, WindowDisplay::default_height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
    const int room_height = std::min(usable.h * 9 / 10, usable.w * 9 / 10 * 16 / 9);
    if (room_height < size.y) {
        size.y = std::max(room_height, WindowDisplay::min_height);
        size.x = std::max(size.y * 9 / 16, WindowDisplay::min_width);
    }
    return size;
}

}  // namespace

std::unique_ptr<WindowDisplay> open_window_display(std::string& error, const WindowOptions& options) {
    error.clear();
    std::unique_ptr<WindowDisplay> display(new WindowDisplay());
    if (!display->open(error, options)) return nullptr;
    return display;
}

bool WindowDisplay::open(std::string& error, const WindowOptions& options) {
#if !defined(__ANDROID__)
    // Without a GPU, SDL's accelerated window surface goes through OpenGL and
    // costs many times the memory and CPU of a plain software surface. (A
    // phone's window has no software surface: there SDL must use the GPU.)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
    // Touches arrive as finger events; mouse presses must not come back as
    // made-up touches too. On phones the back key is ours to handle.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The name sound servers and screensaver inhibitors show, and the class
    // the desktop matches with the menu entry (a class the player set wins).
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.app_id.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.app_id.c_str(), 0);

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for a window: ") + SDL_GetError();
        return false;
    }
    video_started_ = true;
    // Where no real display works SDL falls back to drivers that draw into
    // memory; a window there is one nobody sees, so the game runs headless.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        error = "no display for a window: only SDL's '" + driver + "' video driver is available";
        return false;
    }

    SDL_Point size = window_size_for_desktop();
    if (options.width > 0 && options.height > 0)
        size = {std::max(options.width, min_width), std::max(options.height, min_height)};
    windowed_size_ = size;
#ifdef __EMSCRIPTEN__
    // SDL's high-DPI window in a page keeps a surface of CSS pixels; the
    // window is sized in device pixels instead (follow_page).
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    page_scale_ = options.page_scale;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    window_id_ = SDL_GetWindowID(window_);
    // Pads are a bonus: a machine without them (or without the joystick
    // subsystem) plays on with keys and touches.
    pads_started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (pads_started_) input_.open_controllers();
#ifndef __EMSCRIPTEN__
    // A page's window is the page's art, whatever its size (follow_page).
    SDL_SetWindowMinimumSize(window_, min_width, min_height);
#endif
    // Opened as a window first, then full screen the way this desktop can.
    if (options.fullscreen) toggle_fullscreen();
    fetch_surface();
    if (!surface_) {
        error = std::string("the window has no drawing surface: ") + SDL_GetError();
        return false;
    }
    return true;
}

void WindowDisplay::rumble(int milliseconds) {
    if (milliseconds <= 0) return;
    input_.rumble_controllers(static_cast<Uint32>(milliseconds));
#ifdef __EMSCRIPTEN__
    browser_vibrate(milliseconds);
#endif
}

void WindowDisplay::allow_screensaver(bool allowed) {
    if (allowed == screensaver_allowed_) return;
    screensaver_allowed_ = allowed;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void WindowDisplay::set_icon(const Image& icon) {
    if (!window_ || icon.empty()) return;
    // The surface only borrows the pixels; SDL copies them into the window's icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(icon.pixels()), icon.width(), icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

WindowDisplay::~WindowDisplay() {
    input_.close_controllers();
    if (pads_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Whoever closes the last SDL subsystem also lets SDL free what it keeps
    // beside them (its D-Bus connection among others).
    if (video_started_ && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void WindowDisplay::fetch_surface() {
    surface_ = SDL_GetWindowSurface(window_);
    direct_ = surface_ && surface_->w > 0 && surface_->h > 0 && surface_takes_argb_directly(*surface_);
    if (surface_ && surface_->w > 0 && surface_->h > 0) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
    // Mouse positions come in the window's units; a high-DPI surface has
    // more pixels than that.
    int units_w = 0, units_h = 0;
    SDL_GetWindowSize(window_, &units_w, &units_h);
    const float scale_x = units_w > 0 ? static_cast<float>(width_) / static_cast<float>(units_w) : 1.0f;
    const float scale_y = units_h > 0 ? static_cast<float>(height_) / static_cast<float>(units_h) : 1.0f;
    pixel_scale_ = scale_x;
    input_.set_pixel_scale(scale_x, scale_y);
    if (!fullscreen() && units_w > 0 && units_h > 0) windowed_size_ = {units_w, units_h};
    if (direct_) {
        own_frame_.clear();
        own_frame_.shrink_to_fit();
    } else {
        own_frame_.assign(static_cast<std::size_t>(width_) * height_, opaque_black);
    }
}

std::uint32_t* WindowDisplay::pixels() {
    return direct_ ? static_cast<std::uint32_t*>(surface_->pixels) : own_frame_.data();
}

int WindowDisplay::pitch_pixels() const {
    return direct_ ? surface_->pitch / 4 : width_;
}

void WindowDisplay::present() {
    last_error_.clear();
    if (!surface_) {
        fetch_surface();
        last_error_ = "the window has no drawing surface";
        return;
    }
    if (!direct_ && !copy_frame_to_surface(own_frame_.data(), width_, height_, width_, *surface_)) {
        last_error_ = std::string("cannot convert the frame for the window: ") + SDL_GetError();
        return;
    }
    if (SDL_UpdateWindowSurface(window_) != 0) {
        last_error_ = std::string("cannot show the frame: ") + SDL_GetError();
        return;
    }
    ++presented_frames_;
}

void WindowDisplay::request_size(int width, int height) {
    SDL_SetWindowSize(window_, std::max(width, min_width), std::max(height, min_height));
}

bool WindowDisplay::fullscreen() const {
    return covering_screen_ ||
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// A bordered window whose borders measure nothing has no window manager
// around it (X with no desktop running, a kiosk): nobody there would carry
// out SDL's request for full screen, and SDL would draw a screen-sized
// picture into the unchanged window.
bool WindowDisplay::without_window_manager() const {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS) return false;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return false;
    return top == 0 && left == 0 && bottom == 0 && right == 0;
}

// Without a window manager the window itself goes borderless over the whole
// screen, and back to where and how large it was.
void WindowDisplay::cover_screen(bool cover) {
    if (cover) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0) return;
        SDL_GetWindowPosition(window_, &before_cover_.x, &before_cover_.y);
        SDL_GetWindowSize(window_, &before_cover_.w, &before_cover_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        covering_screen_ = true;
        return;
    }
    covering_screen_ = false;
    SDL_SetWindowSize(window_, before_cover_.w, before_cover_.h);
    SDL_SetWindowPosition(window_, before_cover_.x, before_cover_.y);
    SDL_SetWindowBordered(window_, SDL_TRUE);
}

// Full screen at the desktop's own mode: no mode change, so a slip back to
// the desktop is instant.
void WindowDisplay::toggle_fullscreen() {
    if (covering_screen_) {
        cover_screen(false);
        return;
    }
    if (!fullscreen() && without_window_manager()) {
        cover_screen(true);
        return;
    }
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowDisplay::poll(InputEvents& events) {
    follow_page(events);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == window_id_) {
            window_event(event.window, events);
            continue;
        }
        // Phones: the app goes to the background and comes back.
        if (event.type == SDL_APP_WILLENTERBACKGROUND) {
            events.focus_lost = true;
            continue;
        }
        if (event.type == SDL_APP_DIDENTERFOREGROUND) {
            events.focus_gained = true;
            continue;
        }
        input_.translate(event, width_, height_, events);
    }
}

void WindowDisplay::window_event(const SDL_WindowEvent& event, InputEvents& events) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            fetch_surface();
            events.resized = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.release_all(events);
            events.focus_lost = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.focus_gained = true;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            visible_ = false;
            events.focus_lost = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            visible_ = true;
            events.exposed = true;
            events.focus_gained = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            // Back from hidden (a page's tab shown again): the sound returns.
            if (!visible_) events.focus_gained = true;
            visible_ = true;
            events.exposed = true;
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
            visible_ = true;
            events.exposed = true;
            break;
        default:
            break;
    }
}

double WindowDisplay::refresh_rate() const {
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void WindowDisplay::wait_for_event(double seconds) {
    // Whole milliseconds, rounded up so the wait never ends before it is due.
    const double ms = std::ceil(std::clamp(seconds, 0.0, 1.0) * 1000.0);
    if (ms >= 1) SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

bool WindowDisplay::has_waiting_input() const {
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

}  // namespace engine
