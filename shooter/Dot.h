#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Vec.h"

namespace game {

// Measures the angle of a press and release on its collider, in degrees
// from the positive x axis, counter-clockwise positive, and logs it.
class Dot : public engine::Behaviour {
public:
    void on_pointer_down() override;
    void on_pointer_up() override;

    float swipe_angle() const { return swipeAngle; }

private:
    engine::Vec2 pointer_in_world() const;

    engine::Vec2 firsttouchPosition, finaltouchPosition;
    float swipeAngle = 0;
};

}  // namespace game
