#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/EventHook.h"
#include "platform/ui/ButtonShortcut.h"

namespace engine {

// A button standing in the world rather than on a canvas: its object's
// collider takes the touch. `on_click` is raised when a touch that began on
// it ends while the pointer is still over it and it accepts input.
class WorldButton : public Behaviour {
public:
    EventHook on_click;
    bool interactable = true;
    ButtonShortcut shortcut = ButtonShortcut::None;

    bool pressed() const { return held_; }

    void on_pointer_enter() override { over_ = true; }
    void on_pointer_exit() override { over_ = false; }
    void on_pointer_down() override;
    void on_pointer_up() override;
    void on_disable() override;

private:
    bool held_ = false;
    bool over_ = false;
};

}  // namespace engine
