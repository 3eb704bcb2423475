/*
 * Forwards velocity reads and writes to the world's physics, keyed by the owning object.
 */
#include "platform/core/Rigidbody2D.h"

#include "platform/core/World.h"

namespace engine {

Vec2 Rigidbody2D::velocity() const {
    return world().physics().velocity(game_object());
}
void Rigidbody2D::set_velocity(Vec2 v) {
    world().physics().set_velocity(game_object(), v);
}

}  // namespace engine
