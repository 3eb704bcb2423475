#include "platform/display/SdlInputTranslator.h"

#include <algorithm>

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
            if (event.key.repeat == 0) events.key_pressed = true;
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                events.back_pressed = true;
            }
            break;
        case SDL_QUIT:
            events.quit_requested = true;
            break;
        default:
            break;
    }
}

void SdlInputTranslator::translate_mouse(const SDL_Event& event, InputEvents& events) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        mouse_x_ = static_cast<float>(event.motion.x);
        mouse_y_ = static_cast<float>(event.motion.y);
        add_pointer(events, PointerEvent::Kind::Move, 0, mouse_x_, mouse_y_);
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    mouse_x_ = static_cast<float>(event.button.x);
    mouse_y_ = static_cast<float>(event.button.y);
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down == mouse_pressed_) return;  // a press or release we already reported
    mouse_pressed_ = down;
    add_pointer(events, down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0, mouse_x_, mouse_y_);
}

void SdlInputTranslator::translate_finger(const SDL_Event& event, int window_width, int window_height,
                                          InputEvents& events) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    const float x = touch.x * static_cast<float>(window_width);
    const float y = touch.y * static_cast<float>(window_height);
    Finger* finger = find_finger(touch.touchId, touch.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (finger) return;  // already down: SDL repeated itself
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
    add_pointer(events, PointerEvent::Kind::Up, finger->id, x, y);
    fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
}

void SdlInputTranslator::release_all(InputEvents& events) {
    if (mouse_pressed_) add_pointer(events, PointerEvent::Kind::Up, 0, mouse_x_, mouse_y_);
    mouse_pressed_ = false;
    for (const Finger& finger : fingers_) add_pointer(events, PointerEvent::Kind::Up, finger.id, finger.x, finger.y);
    fingers_.clear();
}

SdlInputTranslator::Finger* SdlInputTranslator::find_finger(SDL_TouchID device, SDL_FingerID sdl_id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.device == device && f.sdl_id == sdl_id; });
    return it == fingers_.end() ? nullptr : &*it;
}

int SdlInputTranslator::free_finger_id() const {
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    return id;
}

}  // namespace engine
