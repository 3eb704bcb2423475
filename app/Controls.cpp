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
    switch (control.control) {
        case Control::Lane: {
            const std::vector<int> lanes = open_lanes(world);
            if (control.lane >= 1 && control.lane <= static_cast<int>(lanes.size()))
                tap_lane(world, lanes[static_cast<std::size_t>(control.lane - 1)]);
            break;
        }
        case Control::LaneLeft:
        case Control::LaneRight: {
            const std::optional<int> here = lane_of_character(world);
            if (!here) break;
            const std::vector<int> lanes = open_lanes(world);
            auto it = std::find(lanes.begin(), lanes.end(), *here);
            if (control.control == Control::LaneLeft && it != lanes.begin()) tap_lane(world, *(it - 1));
            if (control.control == Control::LaneRight && it + 1 != lanes.end()) tap_lane(world, *(it + 1));
            break;
        }
        case Control::Throw:
            if (const std::optional<int> here = lane_of_character(world)) tap_lane(world, *here);
            break;
        case Control::SwitchBottle:
            tap_button(world, {engine::ButtonShortcut::SwitchBottle});
            break;
        case Control::Escape:
            tap_button(world, {engine::ButtonShortcut::Close, engine::ButtonShortcut::Pause});
            break;
        case Control::Quit:  // the saves are written as the game shuts down
            world.quit();
            break;
        case Control::Fullscreen:
            break;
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
    const std::vector<engine::ButtonOnScreen> buttons = engine::buttons_on_screen(world);
    const std::vector<engine::WorldButton*> in_field = world.find_all<engine::WorldButton>();
    auto* camera = dynamic_cast<engine::Camera*>(world.main_camera());
    auto reachable = [&](const engine::ButtonOnScreen& b) {
        const std::optional<engine::Vec2> middle = middle_on_screen(world, b);
        return middle && engine::Canvas::control_at(world, *middle) == b.button;
    };
    for (engine::ButtonShortcut shortcut : wanted) {
        auto it = std::find_if(buttons.rbegin(), buttons.rend(), [&](const engine::ButtonOnScreen& b) {
            return b.button->shortcut == shortcut && b.button->accepts_input() && reachable(b);
        });
        if (it != buttons.rend()) {
            taps_.tap(world, *it);
            return;
        }
        for (engine::WorldButton* button : in_field) {
            if (button->shortcut != shortcut || !button->interactable || !button->enabled() || !camera) continue;
            taps_.tap(world, camera->world_to_screen(button->game_object().world_position().xy()));
            return;
        }
    }
}

}  // namespace app
