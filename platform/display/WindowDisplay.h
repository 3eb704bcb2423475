#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/display/SdlInputTranslator.h"
#include "platform/gfx/Image.h"

namespace engine {

// How the window opens. Zero sizes take a size that fits the desktop.
struct WindowOptions {
    std::string title = "Bottle Lanes";
    // The desktop entry's id: the window's class on X11 and its app id on
    // Wayland, so the desktop matches the window with its menu entry.
    std::string app_id = "org.bottlelanes.BottleLanes";
    int width = 0, height = 0;
    bool fullscreen = false;
    // In a page: how many device pixels across each of the window's pixels
    // takes on a page of w x h device pixels (the game's whole-number
    // scale). The window is the page's size over it, and the browser scales
    // the canvas up by it, pixel for pixel, so the game draws at its art's
    // size and nothing is copied up. Unset: every device pixel is drawn.
    std::function<int(int w, int h)> page_scale;
};

// A resizable desktop (or phone) window drawn in software through SDL's
// window surface. When the surface already holds ARGB8888 pixels the game
// draws straight into it; otherwise it draws into a buffer of its own that
// present() converts.
class WindowDisplay final : public Display {
public:
    static constexpr int default_width = 540;
    static constexpr int default_height = 960;
    static constexpr int min_width = 108;
    static constexpr int min_height = 180;

    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;
    ~WindowDisplay() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    std::uint32_t* pixels() override;
    int pitch_pixels() const override;
    void present() override;
    void poll(InputEvents& events) override;
    Insets safe_insets() const override { return safe_insets_; }
    bool is_headless() const override { return false; }
    bool visible() const override { return visible_; }
    double refresh_rate() const override;
    void wait_for_event(double seconds) override;
    bool has_waiting_input() const override;
    void toggle_fullscreen() override;
    void allow_screensaver(bool allowed) override;
    void rumble(int milliseconds) override;

    // The picture the desktop shows for the window (ARGB, any square size).
    void set_icon(const Image& icon);

    // Asks for a new window size in pixels; the change arrives through poll()
    // as `resized`, like a resize by the player.
    void request_size(int width, int height);

    bool fullscreen() const;
    // The size the window has (or had, while full screen) on the desktop,
    // in the desktop's units (not pixels on a high-DPI screen).
    SDL_Point windowed_size() const { return windowed_size_; }
    // Screen pixels per desktop unit (2 on a doubled high-DPI screen).
    float pixel_scale() const { return pixel_scale_; }

    SDL_Window* sdl_window() const { return window_; }
    // True when frames go straight into the window surface.
    bool draws_directly() const { return direct_; }
    // What went wrong in the last present(), empty when it worked.
    const std::string& last_error() const { return last_error_; }
    // Frames shown so far.
    long long presented_frames() const { return presented_frames_; }

private:
    friend std::unique_ptr<WindowDisplay> open_window_display(std::string& error, const WindowOptions& options);
    WindowDisplay() = default;

    bool open(std::string& error, const WindowOptions& options);
    void fetch_surface();
    bool without_window_manager() const;
    void cover_screen(bool cover);
    // In a page: the window follows the page's size in device pixels (over
    // the page scale), and the page's safe area.
    void follow_page(InputEvents& events);
    void window_event(const SDL_WindowEvent& event, InputEvents& events);

    SDL_Window* window_ = nullptr;
    Uint32 window_id_ = 0;
    SDL_Surface* surface_ = nullptr;
    bool video_started_ = false;
    bool pads_started_ = false;
    SDL_Point windowed_size_{0, 0};
    float pixel_scale_ = 1;
    bool direct_ = false;
    bool visible_ = true;
    bool screensaver_allowed_ = false;
    bool covering_screen_ = false;  // full screen made by hand, with no window manager
    SDL_Rect before_cover_{0, 0, 0, 0};
    int width_ = 1;
    int height_ = 1;
    std::vector<std::uint32_t> own_frame_;
    SdlInputTranslator input_;
    std::string last_error_;
    long long presented_frames_ = 0;
    Insets safe_insets_;
    std::function<int(int, int)> page_scale_;
    int page_scale_now_ = 1;  // device pixels across one of the window's pixels
};

// Opens the game window at the options' size (no smaller than the least
// size), or, given zeros, portrait 9:16: 540 x 960 where the desktop has
// room, smaller where it has not; on a high-DPI screen it draws at the
// screen's real pixels. Game controllers are watched from then on.
// Returns nullptr with a description in `error` when there is no display
// to open a window on.
std::unique_ptr<WindowDisplay> open_window_display(std::string& error, const WindowOptions& options);
inline std::unique_ptr<WindowDisplay> open_window_display(std::string& error, int width = 0, int height = 0) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    return open_window_display(error, options);
}

}  // namespace engine
