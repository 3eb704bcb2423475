/*
 * Registers the box with the world's physics when it is enabled.
 */
#include "platform/core/BoxCollider2D.h"

#include "platform/core/World.h"

namespace engine {

void BoxCollider2D::on_enable() {
    world().physics().add_collider(*this);
}

}  // namespace engine
