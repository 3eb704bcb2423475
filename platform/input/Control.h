#pragma once

namespace engine {

// What a key or a game-controller button asks of the game. The game turns
// each into a tap where a finger would tap, so the keyboard and a pad play
// through the same input as the touch screen.
enum class Control {
    Lane,          // the lane'th lane open in this level, from the left (1..7)
    LaneLeft,      // the open lane left of the character's; on a menu, the focus one button left
    LaneRight,     // the open lane right of it; on a menu, one button right
    Throw,         // the lane the character stands in; on a menu, press the button in focus
    Up,            // in play a throw, as Throw; on a menu, the focus one button up
    Down,          // on a menu, the focus one button down
    SwitchBottle,  // the bottle switch, where one is shown
    Escape,        // close the panel on top, else pause or resume
    Fullscreen,    // the window to full screen and back
    Quit,          // end the game (Ctrl+Q on the desktop)
};

struct ControlEvent {
    Control control = Control::Throw;
    int lane = 0;  // for Control::Lane

    bool operator==(const ControlEvent&) const = default;
};

}  // namespace engine
