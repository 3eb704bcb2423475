#pragma once
#include <SDL.h>

#include <optional>
#include <string_view>

#include "platform/input/Control.h"

namespace engine {

// The keyboard: 1-7 a lane, Left/Right (and A/D) the next lane, Space or
// Enter a throw, Tab the bottle switch, Escape a panel or the pause, F11 and
// Alt+Enter full screen. Other keys ask for nothing.
std::optional<ControlEvent> control_for_key(SDL_Scancode key, Uint16 modifiers);

// A game controller: the d-pad left/right, A a throw, Y (or X) the bottle
// switch, Start (or B) a panel or the pause.
std::optional<ControlEvent> control_for_pad_button(SDL_GameControllerButton button);

// The same by SDL's names ("Escape", "Left", "3"; "a", "start", "dpleft"),
// for scripts. A name may carry "Alt+" in front.
std::optional<ControlEvent> control_for_key_name(std::string_view name);
std::optional<ControlEvent> control_for_pad_name(std::string_view name);

}  // namespace engine
