#pragma once
#include <SDL.h>

#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

// Turns SDL's input events into the game's pointer events: the left mouse
// button is pointer 0 (with motion reported pressed or not, for hover);
// every finger gets the lowest free pointer id from 1 while it touches.
// Positions are window pixels (mouse positions come in the window's units,
// which a high-DPI screen scales: set_pixel_scale gives the factor). Any
// key sets `key_pressed`; the phone's back key sets `back_pressed`; keys and
// game-controller buttons that play the game add their control
// (ControlKeys.h), as does the left stick pushed left or right; closing the
// window sets `quit_requested`. Mouse events that SDL makes up from touches
// are dropped, so a finger never counts twice. Game controllers are opened
// as they are plugged in (SDL reports those already there at start).
class SdlInputTranslator {
public:
    SdlInputTranslator() = default;
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;
    ~SdlInputTranslator();

    // The stick counts as pushed beyond this, and as back in the middle
    // below stick_rest.
    static constexpr int stick_push = 16000;
    static constexpr int stick_rest = 8000;

    // Adds what `event` means to `events`. The window size turns finger
    // positions (fractions of the window) into pixels.
    void translate(const SDL_Event& event, int window_width, int window_height, InputEvents& events);

    // Ends every press still held, as when the window loses focus and the
    // releases would never arrive.
    void release_all(InputEvents& events);

    // Opens the game controllers already plugged in (SDL may have told an
    // earlier window about them).
    void open_controllers();
    // Closes the game controllers it opened (before SDL's subsystem goes).
    void close_controllers();
    // Rumbles every controller it opened (those that cannot rumble ignore it).
    void rumble_controllers(Uint32 milliseconds);

    // Window pixels per unit of the window's mouse coordinates.
    void set_pixel_scale(float x, float y) {
        scale_x_ = x;
        scale_y_ = y;
    }

    bool mouse_pressed() const { return mouse_pressed_; }
    std::size_t fingers_down() const { return fingers_.size(); }
    std::size_t controllers_open() const { return controllers_.size(); }

private:
    struct Finger {
        SDL_TouchID device = 0;
        SDL_FingerID sdl_id = 0;
        int id = 0;
        float x = 0, y = 0;
    };

    void translate_mouse(const SDL_Event& event, InputEvents& events);
    void translate_finger(const SDL_Event& event, int window_width, int window_height, InputEvents& events);
    Finger* find_finger(SDL_TouchID device, SDL_FingerID sdl_id);
    int free_finger_id() const;
    void translate_key(const SDL_KeyboardEvent& key, InputEvents& events);
    void translate_controller(const SDL_Event& event, InputEvents& events);
    void stick_moved(const SDL_ControllerAxisEvent& axis, InputEvents& events);
    void open_controller(int device_index);

    bool mouse_pressed_ = false;
    float mouse_x_ = 0, mouse_y_ = 0;
    std::vector<Finger> fingers_;
    float scale_x_ = 1, scale_y_ = 1;
    struct Pad {
        SDL_JoystickID id = 0;
        SDL_GameController* controller = nullptr;
        int stick = 0;  // -1 pushed left, 1 right, 0 resting
    };
    std::vector<Pad> controllers_;
};

}  // namespace engine
