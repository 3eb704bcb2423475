/*
 * Turns SDL events into the game's own input, appended to the caller's InputEvents. translate()
 * routes each event by its type to the mouse, finger, key or controller handler, and the last two
 * take their mapping from control_for_key and control_for_pad_button. Between calls the object
 * remembers the mouse button, the fingers that are down and the open controllers, so a release is
 * reported only after its press. The mouse is pointer 0 and fingers count from 1, which keeps
 * their ids apart.
 */
#include "platform/display/SdlInputTranslator.h"

#include <algorithm>

#include "platform/display/ControlKeys.h"

namespace engine {

namespace {

void add_pointer(InputEvents& events, PointerEvent::Kind kind, int id, float x, float y) {
    events.pointers.push_back(PointerEvent{kind, id, x, y});
}

}  // namespace

void SdlInputTranslator::translate(const SDL_Event& event, int window_width, int window_height, InputEvents& events) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            translate_mouse(event, events);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            translate_finger(event, window_width, window_height, events);
            break;
        case SDL_KEYDOWN:
            translate_key(event.key, events);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            translate_controller(event, events);
            break;
        case SDL_QUIT:
            events.quit_requested = true;
            break;
        default:
            break;
    }
}

// The controllers are closed through SDL, so the translator should go before SDL's controller
// subsystem is shut down.
SdlInputTranslator::~SdlInputTranslator() {
    close_controllers();
}

void SdlInputTranslator::open_controllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) open_controller(i);
}

void SdlInputTranslator::open_controller(int device_index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // The same pad can arrive twice, from open_controllers() and from an SDL_CONTROLLERDEVICEADDED
    // event. SDL counts the opens, so a second one would need a second close.
    if (std::any_of(controllers_.begin(), controllers_.end(), [&](const Pad& pad) { return pad.id == id; })) return;
    // A pad that fails to open is not stored, so controllers_ holds no null handle.
    if (SDL_GameController* controller = SDL_GameControllerOpen(device_index))
        controllers_.push_back(Pad{id, controller, 0});
}

void SdlInputTranslator::rumble_controllers(Uint32 milliseconds) {
    constexpr Uint16 low = 0x6000, high = 0x9000;  // a firm tap, not a rattle
    // SDL returns an error for a pad that cannot rumble; it is ignored, and the other pads still
    // buzz.
    for (const Pad& pad : controllers_) SDL_GameControllerRumble(pad.controller, low, high, milliseconds);
}

void SdlInputTranslator::close_controllers() {
    for (const Pad& pad : controllers_) SDL_GameControllerClose(pad.controller);
    controllers_.clear();
}

void SdlInputTranslator::translate_key(const SDL_KeyboardEvent& key, InputEvents& events) {
    // Leaving before key_pressed is set makes a held key count as one press.
    if (key.repeat != 0) return;
    events.key_pressed = true;
    // The back key is reported through back_pressed alone and gives no control.
    if (key.keysym.scancode == SDL_SCANCODE_AC_BACK || key.keysym.sym == SDLK_AC_BACK) {
        events.back_pressed = true;
        return;
    }
    if (auto control = control_for_key(key.keysym.scancode, key.keysym.mod)) events.controls.push_back(*control);
}

void SdlInputTranslator::translate_controller(const SDL_Event& event, InputEvents& events) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removed and axis events it is an
            // instance id, the one kept in Pad::id.
            open_controller(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = std::find_if(controllers_.begin(), controllers_.end(),
                                   [&](const Pad& pad) { return pad.id == event.cdevice.which; });
            if (it != controllers_.end()) {
                // Pad holds a raw handle, so it has to be closed before its entry is erased.
                SDL_GameControllerClose(it->controller);
                controllers_.erase(it);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            // Set for buttons without a control too, so any button counts as a key press.
            events.key_pressed = true;
            if (auto control = control_for_pad_button(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
                events.controls.push_back(*control);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_moved(event.caxis, events);
            break;
        default:
            break;
    }
}

// A push of the stick is one step; it must come back near the middle
// before the next one counts.
void SdlInputTranslator::stick_moved(const SDL_ControllerAxisEvent& axis, InputEvents& events) {
    auto it =
        std::find_if(controllers_.begin(), controllers_.end(), [&](const Pad& pad) { return pad.id == axis.which; });
    if (it == controllers_.end()) return;
    const int value = axis.value;
    // stick keeps the direction of the push already counted, 0 at rest. The event that brings it
    // back to rest ends here as well, so a new step needs a later event past stick_push. A jump
    // from full left to full right with no event near the middle gives no second step.
    if (it->stick != 0) {
        if (value > -stick_rest && value < stick_rest) it->stick = 0;
        return;
    }
    if (value <= -stick_push || value >= stick_push) {
        it->stick = value < 0 ? -1 : 1;
        events.key_pressed = true;
        events.controls.push_back(ControlEvent{value < 0 ? Control::LaneLeft : Control::LaneRight});
    }
}

void SdlInputTranslator::translate_mouse(const SDL_Event& event, InputEvents& events) {
    if (event.type == SDL_MOUSEMOTION) {
        // SDL also makes mouse events out of touches and marks them with this id. The finger
        // events report those touches, so taking both would give two pointers for one finger.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        mouse_x_ = static_cast<float>(event.motion.x) * scale_x_;
        mouse_y_ = static_cast<float>(event.motion.y) * scale_y_;
        add_pointer(events, PointerEvent::Kind::Move, 0, mouse_x_, mouse_y_);
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    mouse_x_ = static_cast<float>(event.button.x) * scale_x_;
    mouse_y_ = static_cast<float>(event.button.y) * scale_y_;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // After release_all() the flag is already false, so the real release that SDL sends later is
    // dropped here.
    if (down == mouse_pressed_) return;  // a press or release we already reported
    mouse_pressed_ = down;
    add_pointer(events, down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0, mouse_x_, mouse_y_);
}

void SdlInputTranslator::translate_finger(const SDL_Event& event, int window_width, int window_height,
                                          InputEvents& events) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide becomes 400.
    const float x = touch.x * static_cast<float>(window_width);
    const float y = touch.y * static_cast<float>(window_height);
    Finger* finger = find_finger(touch.touchId, touch.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (finger) return;  // already down: SDL repeated itself
        // free_finger_id() runs before the new entry is added, so it looks only at the fingers
        // already down. The push may move the vector's storage, so `finger` must not be used after
        // it.
        fingers_.push_back(Finger{touch.touchId, touch.fingerId, free_finger_id(), x, y});
        add_pointer(events, PointerEvent::Kind::Down, fingers_.back().id, x, y);
        return;
    }
    if (!finger) return;  // a finger that went down before we were watching
    finger->x = x;
    finger->y = y;
    if (event.type == SDL_FINGERMOTION) {
        add_pointer(events, PointerEvent::Kind::Move, finger->id, x, y);
        return;
    }
    // The release is reported before the erase, which would leave `finger` pointing at another
    // entry or past the end.
    add_pointer(events, PointerEvent::Kind::Up, finger->id, x, y);
    fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
}

// Ends every press still held, each at its last known position. Later events for those fingers
// find no entry and are ignored until the finger goes down again. Controllers stay open, and their
// stick state is kept.
void SdlInputTranslator::release_all(InputEvents& events) {
    if (mouse_pressed_) add_pointer(events, PointerEvent::Kind::Up, 0, mouse_x_, mouse_y_);
    mouse_pressed_ = false;
    for (const Finger& finger : fingers_) add_pointer(events, PointerEvent::Kind::Up, finger.id, finger.x, finger.y);
    fingers_.clear();
}

// Matches the device as well as the finger id. The result points into fingers_ and holds only
// until an entry is added or erased; null means the finger is not tracked.
SdlInputTranslator::Finger* SdlInputTranslator::find_finger(SDL_TouchID device, SDL_FingerID sdl_id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.device == device && f.sdl_id == sdl_id; });
    return it == fingers_.end() ? nullptr : &*it;
}

// Gives the lowest number from 1 up that no tracked finger has: with 1 and 3 in use it returns 2.
// Ids are thus used again once a finger lifts.
int SdlInputTranslator::free_finger_id() const {
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    return id;
}

}  // namespace engine
