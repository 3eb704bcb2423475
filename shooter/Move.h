#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Vec.h"

namespace game {

// Carries a moving level's target formation towards a set point while play
// runs (the input gate is open), and back to its start on request.
class Move : public engine::Behaviour {
public:
    engine::Vec2 targetpos;   // world point the formation moves to
    engine::Vec3 orignalpos;  // position relative to the parent when created
    float speed = 0;          // units per second

    void reset();

    void awake() override;
    void on_enable() override;
    void update() override;
};

}  // namespace game
