#pragma once
#include <vector>

#include "platform/input/Control.h"

namespace engine {

// A raw pointer event as a display reports it, in screen pixels with the
// origin at the top-left corner. Mouse presses and finger touches both
// arrive as these; the engine turns them into touches with phases.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int id = 0;  // 0 for the mouse, finger index for touches
    float x = 0, y = 0;
};

// Everything a display collected since the last poll.
struct InputEvents {
    std::vector<PointerEvent> pointers;
    std::vector<ControlEvent> controls;  // keys and pad buttons that play the game
    bool back_pressed = false;           // the phone's back key
    bool key_pressed = false;            // any key went down (the back key too)
    bool quit_requested = false;         // the window was closed
    bool resized = false;
    bool exposed = false;  // the window was shown or uncovered: its frame must be shown again
    // The window lost the player (another window took the focus, it was
    // minimised, or the app went to the background) or got them back.
    bool focus_lost = false;
    bool focus_gained = false;

    // Whether the player pressed or released anything (or the window was
    // closed or resized). A pointer merely moving is not counted (what it
    // changes shows in the picture), nor a window shown again.
    bool any_input() const {
        for (const PointerEvent& p : pointers)
            if (p.kind != PointerEvent::Kind::Move) return true;
        return !controls.empty() || back_pressed || key_pressed || quit_requested || resized;
    }
    void clear() { *this = InputEvents{}; }
};

}  // namespace engine
