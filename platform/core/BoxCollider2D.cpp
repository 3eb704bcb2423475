#include "platform/core/BoxCollider2D.h"

#include "platform/core/World.h"

namespace engine {

void BoxCollider2D::on_enable() {
    world().physics().add_collider(*this);
}

// An object leaving play takes its whole body out; only a collider switched
// off on an object that stays takes its own box out.
void BoxCollider2D::on_disable() {
    if (game_object().active_in_hierarchy()) world().physics().remove_collider(*this);
}

void BoxCollider2D::on_destroy() {
    if (!game_object().destroyed()) world().physics().remove_collider(*this);
}

}  // namespace engine
