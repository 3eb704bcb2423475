/*
 * Turns keyboard keys and controller buttons into the game's control events through fixed
 * mappings, keeping no state between calls. The two by-name functions let SDL resolve the name and
 * then hand over to the same mappings a real device goes through. An empty optional means that the
 * input asks for nothing.
 */
#include "platform/display/ControlKeys.h"

#include <string>

namespace engine {

std::optional<ControlEvent> control_for_key(SDL_Scancode key, Uint16 modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    // SDL numbers the scancodes 1 to 9 in a row with 0 after them, so the subtraction gives a lane
    // counted from 1: SDL_SCANCODE_3 lies 2 past SDL_SCANCODE_1 and gives lane 3. Keys 8, 9 and 0
    // go on to the switch and yield nothing.
    if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_7) return ControlEvent{Control::Lane, key - SDL_SCANCODE_1 + 1};
    if (key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_7)
        return ControlEvent{Control::Lane, key - SDL_SCANCODE_KP_1 + 1};
    switch (key) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            return ControlEvent{Control::LaneLeft};
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            return ControlEvent{Control::LaneRight};
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            // Alt changes the two Enter keys alone; Alt+Space is still a throw.
            return ControlEvent{alt ? Control::Fullscreen : Control::Throw};
        case SDL_SCANCODE_SPACE:
            return ControlEvent{Control::Throw};
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            return ControlEvent{Control::Up};
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            return ControlEvent{Control::Down};
        case SDL_SCANCODE_TAB:
            return ControlEvent{Control::SwitchBottle};
        case SDL_SCANCODE_ESCAPE:
            return ControlEvent{Control::Escape};
        case SDL_SCANCODE_F11:
            return ControlEvent{Control::Fullscreen};
        case SDL_SCANCODE_Q:
            if ((modifiers & KMOD_CTRL) != 0) return ControlEvent{Control::Quit};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<ControlEvent> control_for_pad_button(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return ControlEvent{Control::LaneLeft};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return ControlEvent{Control::LaneRight};
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return ControlEvent{Control::Up};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return ControlEvent{Control::Down};
        case SDL_CONTROLLER_BUTTON_A:
            return ControlEvent{Control::Throw};
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_Y:
            return ControlEvent{Control::SwitchBottle};
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_B:
            return ControlEvent{Control::Escape};
        default:
            return std::nullopt;
    }
}

std::optional<ControlEvent> control_for_key_name(std::string_view name) {
    Uint16 modifiers = 0;
    // One prefix at most is taken off, and its case matters. "Alt+Return" becomes Return with
    // KMOD_LALT, which gives Fullscreen.
    if (name.starts_with("Alt+")) {
        modifiers = KMOD_LALT;
        name.remove_prefix(4);
    } else if (name.starts_with("Ctrl+")) {
        modifiers = KMOD_LCTRL;
        name.remove_prefix(5);
    }
    // A string_view need not end in a null character, and SDL expects a C string, hence the copy.
    const SDL_Scancode key = SDL_GetScancodeFromName(std::string(name).c_str());
    if (key == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return control_for_key(key, modifiers);
}

std::optional<ControlEvent> control_for_pad_name(std::string_view name) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return control_for_pad_button(button);
}

}  // namespace engine
