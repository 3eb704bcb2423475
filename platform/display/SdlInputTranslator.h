#pragma once
#include <SDL.h>

#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

// Turns SDL's input events into the game's pointer events: the left mouse
// button is pointer 0 (with motion reported pressed or not, for hover);
// every finger gets the lowest free pointer id from 1 while it touches.
// Positions are window pixels. Any key sets `key_pressed`; Escape and the
// phone's back key also set `back_pressed`; closing the window sets `quit_requested`. Mouse events
// that SDL makes up from touches are dropped, so a finger never counts twice.
class SdlInputTranslator {
public:
    // Adds what `event` means to `events`. The window size turns finger
    // positions (fractions of the window) into pixels.
    void translate(const SDL_Event& event, int window_width, int window_height, InputEvents& events);

    // Ends every press still held, as when the window loses focus and the
    // releases would never arrive.
    void release_all(InputEvents& events);

    bool mouse_pressed() const { return mouse_pressed_; }
    std::size_t fingers_down() const { return fingers_.size(); }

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

    bool mouse_pressed_ = false;
    float mouse_x_ = 0, mouse_y_ = 0;
    std::vector<Finger> fingers_;
};

}  // namespace engine
