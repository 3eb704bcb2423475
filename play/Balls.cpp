#include "play/Balls.h"

#include "platform/core/World.h"

namespace game {

void Balls::on_collision_enter(const engine::Collision2D& collision) {
    if (const engine::GameObject* other = collision.other.get(); other && other->compare_tag("Player"))
        world().log().info("Player");
}

}  // namespace game
