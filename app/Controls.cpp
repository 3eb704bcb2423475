/*
 * Translates keyboard and controller events into taps on lanes and buttons, so they go through the
 * same input path as a finger or mouse. apply() first asks whether a menu is up, since the same
 * control moves the focus there and the character in play. Finding lanes and reachable buttons is
 * left to helpers that look at the world afresh for each control, so no positions are kept between
 * events.
 */
#include "app/Controls.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonsOnScreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldButton.h"

namespace app {

void Controls::apply(engine::World& world, const engine::ControlEvent& control) {
    using engine::Control;
    using Step = MenuFocus::Step;
    const bool menu = MenuFocus::on_a_menu(world);
    switch (control.control) {
        case Control::Lane: {
            // Lanes are counted among the open ones: with lanes 0, 2 and 3 open, control 2 taps
            // lane 2 and control 4 does nothing.
            const std::vector<int> lanes = open_lanes(world);
            if (control.lane >= 1 && control.lane <= static_cast<int>(lanes.size()))
                tap_lane(world, lanes[static_cast<std::size_t>(control.lane - 1)]);
            break;
        }
        case Control::LaneLeft:
        case Control::LaneRight: {
            if (menu) {
                focus_.step(world, control.control == Control::LaneLeft ? Step::Left : Step::Right);
                break;
            }
            // Without a character there is no lane to move from, so the control is dropped.
            const std::optional<int> here = lane_of_character(world);
            if (!here) break;
            const std::vector<int> lanes = open_lanes(world);
            auto it = std::find(lanes.begin(), lanes.end(), *here);
            // Neighbours are taken from the open lanes, so closed ones are stepped over: with 0, 2
            // and 3 open, left from 2 taps 0 and right taps 3. At either end nothing is tapped.
            if (control.control == Control::LaneLeft && it != lanes.begin()) tap_lane(world, *(it - 1));
            if (control.control == Control::LaneRight && it + 1 != lanes.end()) tap_lane(world, *(it + 1));
            break;
        }
        case Control::Up:
            if (menu) {
                focus_.step(world, Step::Up);
                break;
            }
            // In play, up is a throw. The menu case has already left the switch, so an up on a
            // menu cannot press a button.
            [[fallthrough]];
        case Control::Throw:
            if (menu)
                press_focused(world);
            else if (const std::optional<int> here = lane_of_character(world))
                tap_lane(world, *here);
            break;
        case Control::Down:
            if (menu) focus_.step(world, Step::Down);
            break;
        case Control::SwitchBottle:
            tap_button(world, {engine::ButtonShortcut::SwitchBottle});
            break;
        case Control::Escape:
            // The order matters: an open panel is closed before the pause button is considered.
            tap_button(world, {engine::ButtonShortcut::Close, engine::ButtonShortcut::Pause});
            break;
        case Control::Quit:  // the saves are written as the game shuts down
            world.quit();
            break;
        case Control::Fullscreen:
            // GameHost::play_controls() handles this control itself and does not pass it on.
            break;
    }
}

void Controls::press_focused(engine::World& world) {
    engine::Button* button = focus_.to_press(world);
    if (!button) return;
    // The focused button is tapped only if it is still among the reachable ones; one covered
    // meanwhile gets no tap.
    for (const engine::ButtonOnScreen& b : reachable_buttons(world))
        if (b.button == button) {
            taps_.tap(world, b);
            return;
        }
}

void Controls::pointers(engine::World& world, const std::vector<engine::PointerEvent>& events, int screen_height) {
    for (const engine::PointerEvent& p : events) {
        // Pointer 0 is the mouse, and other ids are fingers.
        if (p.id != 0 && p.kind == engine::PointerEvent::Kind::Down) focus_.touched();
        // Turns y over for an origin at the bottom: 100 on a screen 960 high becomes 860.
        if (p.id == 0 && p.kind == engine::PointerEvent::Kind::Move)
            focus_.pointer_moved(world, {p.x, static_cast<float>(screen_height) - p.y});
    }
}

void Controls::tap_lane(engine::World& world, int lane) {
    if (const std::optional<engine::Vec2> point = lane_on_screen(world, lane)) taps_.tap(world, *point);
}

// Of the buttons on screen with the first shortcut wanted, one a tap would
// reach (not covered by a prompt or panel above it; of several, the last
// made), then the buttons standing in the field; failing those, the next
// shortcut.
void Controls::tap_button(engine::World& world, const std::vector<engine::ButtonShortcut>& wanted) {
    const std::vector<engine::ButtonOnScreen> buttons = reachable_buttons(world);
    const std::vector<engine::WorldButton*> in_field = world.find_all<engine::WorldButton>();
    // Null when the main camera is of another type; field buttons are then passed over, as their
    // screen position cannot be worked out.
    auto* camera = dynamic_cast<engine::Camera*>(world.main_camera());
    // The shortcuts are the outer loop, so a field button with the first one wanted wins over an
    // on-screen button with the second.
    for (engine::ButtonShortcut shortcut : wanted) {
        auto it = std::find_if(buttons.rbegin(), buttons.rend(),
                               [&](const engine::ButtonOnScreen& b) { return b.button->shortcut == shortcut; });
        if (it != buttons.rend()) {
            taps_.tap(world, *it);
            return;
        }
        for (engine::WorldButton* button : in_field) {
            if (button->shortcut != shortcut || !button->interactable || !button->enabled() || !camera) continue;
            // A field button stands in world coordinates, so its position is projected to the
            // screen point where a finger would land.
            taps_.tap(world, camera->world_to_screen(button->game_object().world_position().xy()));
            return;
        }
    }
}

}  // namespace app
