#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/input/InputEvent.h"
#include "platform/math/Insets.h"

namespace engine {

// Where finished frames go: a window, or memory for headless runs. The
// frame is width() x height() screen pixels of ARGB8888 with rows
// pitch_pixels() apart. pixels() may move when the size changes (a poll
// reports `resized` then), so ask for it afresh every frame.
class Display {
public:
    virtual ~Display() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual std::uint32_t* pixels() = 0;
    virtual int pitch_pixels() const = 0;

    // Shows the frame written into pixels().
    virtual void present() = 0;
    // Adds what happened since the last poll to `events` (it does not clear them).
    virtual void poll(InputEvents& events) = 0;
    virtual bool is_headless() const = 0;

    // Whether the frame can be seen at all (a hidden or minimised window
    // cannot); nothing need be drawn while it cannot.
    virtual bool visible() const { return true; }
    // Frames a second the screen shows.
    virtual double refresh_rate() const { return 60; }
    // Waits until an event is there to poll or `seconds` have passed.
    // Returns at once where there are no events to wait for (headless).
    virtual void wait_for_event(double seconds) { (void)seconds; }
    // Whether an event is there to poll now, without waiting for one.
    virtual bool has_waiting_input() const { return false; }
    // A window goes to full screen or back; nothing elsewhere.
    virtual void toggle_fullscreen() {}
    // Whether the desktop's screensaver may start while the game runs: not
    // in the middle of play, yes on a menu or while paused.
    virtual void allow_screensaver(bool allowed) { (void)allowed; }
    // The screen's safe area in its pixels (a phone's notch and gesture bar).
    virtual Insets safe_insets() const { return {}; }
    // A short buzz in the player's hands: the game controllers plugged in
    // rumble, and a page asks the phone it runs on to vibrate; nothing
    // elsewhere.
    virtual void rumble(int milliseconds) { (void)milliseconds; }

    // Writes the current frame, as opaque pixels, as a PNG.
    bool save_png(const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
