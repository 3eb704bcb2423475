#pragma once
#include <vector>

#include "app/MenuFocus.h"
#include "app/Taps.h"
#include "platform/core/World.h"
#include "platform/input/Control.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/Button.h"

namespace app {

// Plays the keyboard's and the game controller's controls as taps. While a
// level is being played:
//  - a lane: the lane'th open lane from the left, as a tap on it (the
//    character slides there and throws, as a tap does);
//  - left / right: a tap on the open lane beside the character's;
//  - a throw: a tap on the lane the character stands in;
//  - Escape: a tap on the topmost button that closes a panel, else on the
//    one that pauses or resumes (ButtonShortcut); Tab: on the bottle switch.
// On a menu, a panel or a prompt (no level being played) the arrows and the
// d-pad move the focus between the buttons (MenuFocus) and a throw presses
// the one in focus; Escape and Tab are as in play. A control with nowhere
// to tap does nothing. Full screen is the display's, not a tap.
class Controls {
public:
    // Taps with a pointer of their own, so a held mouse button is not lifted.
    static constexpr int pointer = 9;

    void before_frame(engine::World& world) {
        taps_.release_due(world);
        focus_.before_frame(world);
    }
    void apply(engine::World& world, const engine::ControlEvent& control);
    // The mouse moves the menus' focus; a finger hides its frame. Points
    // are the display's (origin top-left), `screen_height` its height.
    void pointers(engine::World& world, const std::vector<engine::PointerEvent>& events, int screen_height);
    const MenuFocus& focus() const { return focus_; }

private:
    void press_focused(engine::World& world);
    void tap_lane(engine::World& world, int lane);
    void tap_button(engine::World& world, const std::vector<engine::ButtonShortcut>& wanted);

    Taps taps_{pointer};
    MenuFocus focus_;
};

}  // namespace app
