#pragma once
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/math/Vec.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonsOnScreen.h"

namespace app {

// Where the arrow keys and a pad's d-pad take the player when no level is
// being played (a menu, a panel, a prompt): a focus that steps between the
// buttons a tap would reach, drawn as a frame, and pressed with Return,
// Space or A. A screen that comes up gives the focus to its preferred
// button (Play, Next, a prompt's declining answer), else to its first
// button in screen order. The mouse moves the focus too; a finger's touch
// hides the frame (phones need none).
class MenuFocus {
public:
    enum class Step { Up, Down, Left, Right };

    // Keys steer the field, not the focus, while a level is being played.
    static bool on_a_menu(engine::World& world);

    // Keeps the focus on a button that is still reachable and the frame on
    // the button in focus; call every frame before the controls.
    void before_frame(engine::World& world);
    void step(engine::World& world, Step step);
    // The button in focus, shown from now on; null when the screen has none.
    engine::Button* to_press(engine::World& world);
    // A mouse over a button takes the focus there; a finger hides the frame.
    void pointer_moved(engine::World& world, engine::Vec2 screen);
    void touched() { shown_ = false; }

    engine::Button* focused() const { return focus_.get(); }
    bool shown() const { return shown_; }

private:
    void focus(engine::Button* button);
    const engine::ButtonOnScreen* current(const std::vector<engine::ButtonOnScreen>& buttons) const;

    engine::Ref<engine::Button> focus_;
    engine::Ref<engine::Button> framed_;
    bool shown_ = false;
    bool moved_ = false;  // the player put the focus where it is
};

// Of `buttons`, the nearest one from `from` in the direction of `step`
// (the nearer in line the better); null when none lies that way.
const engine::ButtonOnScreen* next_in_direction(const std::vector<engine::ButtonOnScreen>& buttons,
                                                const engine::ButtonOnScreen& from, MenuFocus::Step step);
// The button a screen's focus starts on: the preferred one, else the first
// in screen order (top to bottom, then left to right).
const engine::ButtonOnScreen* first_focus(const std::vector<engine::ButtonOnScreen>& buttons);

}  // namespace app
