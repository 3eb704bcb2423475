#pragma once
#include <vector>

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
    bool back_pressed = false;    // Escape on desktop, the back key on phones
    bool quit_requested = false;  // the window was closed
    bool resized = false;
    // The window lost the player (another window took the focus, it was
    // minimised, or the app went to the background) or got them back.
    bool focus_lost = false;
    bool focus_gained = false;

    void clear() { *this = InputEvents{}; }
};

}  // namespace engine
