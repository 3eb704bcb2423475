#pragma once
#include <cstdint>

#include "platform/math/Vec.h"

namespace engine {

// A box collider on a body: full width and height, centred on `offset`
// from the body's position. Sensors (triggers) report overlaps but never
// push anything.
struct BoxDef {
    Vec2 size{1, 1};
    Vec2 offset;
    bool sensor = false;
    float density = 1;
    float friction = 0.2f;
    float restitution = 0;
    // Two boxes meet only when each one's category is in the other's mask.
    // Point queries ignore both: a box with mask 0 meets nothing yet can
    // still be tapped.
    std::uint16_t category = 0x0001;
    std::uint16_t mask = 0xFFFF;
    // The owner's name for this box, handed back in contact events.
    std::uint32_t shape_key = 0;
};

}  // namespace engine
