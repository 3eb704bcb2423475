#pragma once
#include "platform/core/EventHook.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A control that raises `on_click` when a touch that began over it ends
// over it, while it accepts input (see Selectable::accepts_input).
class Button : public Selectable {
public:
    Button() = default;
    explicit Button(EventHook::Action action) { on_click.add(std::move(action)); }

    EventHook on_click;
    ButtonShortcut shortcut = ButtonShortcut::None;

    // Clicks it from code, as a touch would; false (and no click) when it
    // does not accept input.
    bool click();

protected:
    void press_ended(Vec2 art, bool over) override;
};

}  // namespace engine
