#include "platform/core/Rigidbody2D.h"

#include "platform/core/World.h"

namespace engine {

Vec2 Rigidbody2D::velocity() const {
    return world().physics().velocity(game_object());
}
void Rigidbody2D::set_velocity(Vec2 v) {
    world().physics().set_velocity(game_object(), v);
}

void Rigidbody2D::on_enable() {
    world().physics().refresh_body_type(game_object());
}

// An object leaving play takes its whole body out; the body turns static
// only when this is switched off on an object that stays.
void Rigidbody2D::on_disable() {
    if (game_object().active_in_hierarchy()) world().physics().refresh_body_type(game_object(), this);
}

void Rigidbody2D::on_destroy() {
    if (!game_object().destroyed()) world().physics().refresh_body_type(game_object(), this);
}

}  // namespace engine
