#pragma once
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/physics/BodyId.h"

namespace engine {

// One begin or end of a touch between two boxes, recorded during a step and
// handed out afterwards. Side a is always the body with the lower index, so
// the same pair reads the same way in every event.
struct ContactEvent {
    enum class Kind { Begin, End };

    Kind kind = Kind::Begin;
    // Either box is a sensor. Triggers carry no point or normal.
    bool trigger = false;
    BodyId body_a, body_b;
    std::uint64_t key_a = 0, key_b = 0;
    std::uint32_t shape_a = 0, shape_b = 0;
    // Solid begins only: where the boxes touch, and the direction from a to b.
    Vec2 point;
    Vec2 normal;
    // Velocity of b relative to a when the event was recorded.
    Vec2 relative_velocity;
};

}  // namespace engine
