#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Vec.h"

namespace engine {

// A box in the object's space; a trigger reports overlaps without pushing.
// The box is in the physics while the collider is enabled on an object in
// play: switching it off or destroying it takes the box out (what touched it
// hears an exit), switching it on puts it back.
class BoxCollider2D : public Behaviour {
public:
    BoxCollider2D() = default;
    BoxCollider2D(Vec2 size, bool is_trigger = false, Vec2 offset = {})
        : size(size), offset(offset), is_trigger(is_trigger) {}

    Vec2 size{1, 1};
    Vec2 offset;
    bool is_trigger = false;
    // Which boxes meet: two boxes meet when each one's category is in the
    // other's mask. A mask of 0 meets nothing but can still be tapped.
    std::uint16_t category = 0x0001;
    std::uint16_t mask = 0xFFFF;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
};

}  // namespace engine
