#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// Marks a target bottle. The targets left in a level are the active
// objects that carry it.
class Balls : public engine::Behaviour {
public:
    void on_collision_enter(const engine::Collision2D& collision) override;
};

}  // namespace game
