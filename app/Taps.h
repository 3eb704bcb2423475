#pragma once
#include <optional>

#include "platform/core/World.h"
#include "platform/math/Vec.h"
#include "platform/ui/ButtonsOnScreen.h"

namespace app {

// Taps the game as a finger would: pressed now, released before the next
// frame, at a screen point (bottom-left based). Scripts, keys and pads all
// tap through here, so they reach the game by the touch screen's road.
class Taps {
public:
    explicit Taps(int pointer) : pointer_(pointer) {}

    void tap(engine::World& world, engine::Vec2 screen);
    // On screen, the middle of `button`.
    void tap(engine::World& world, const engine::ButtonOnScreen& button);
    // Lifts the last tap's press; call before each frame.
    void release_due(engine::World& world);

private:
    int pointer_;
    bool release_pending_ = false;
    engine::Vec2 release_point_;
};

// The middle of `button` on the screen, where a tap on it lands.
std::optional<engine::Vec2> middle_on_screen(engine::World& world, const engine::ButtonOnScreen& button);
// The buttons on screen a tap would reach (accepting input, not covered by a
// prompt or panel above them), in creation order.
std::vector<engine::ButtonOnScreen> reachable_buttons(engine::World& world);
// The middle of the lane object "LaneL" (1..7, left to right) on the screen,
// open or not (a closed lane takes no taps), when the scene has one.
std::optional<engine::Vec2> lane_on_screen(engine::World& world, int lane);
// The open lanes, left to right (their numbers 1..7).
std::vector<int> open_lanes(engine::World& world);
// The open lane nearest the character, when there is a character.
std::optional<int> lane_of_character(engine::World& world);

}  // namespace app
