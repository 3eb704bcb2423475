#pragma once
#include <cstdint>

#include "platform/math/Vec.h"

namespace engine {

// Static bodies never move by themselves; kinematic bodies move only by
// their velocity (or by being placed); dynamic bodies are simulated.
enum class BodyType { Static, Kinematic, Dynamic };

// Everything a body starts with. Read once by PhysicsWorld::create_body.
struct BodyDef {
    BodyType type = BodyType::Static;
    Vec2 position;
    Vec2 velocity;
    float gravity_scale = 1;
    // Continuous collision also against other dynamic bodies. Small fast
    // bodies (a thrown bottle) should set it.
    bool bullet = false;
    bool enabled = true;
    // Also report solid contacts with bodies that are not dynamic: a
    // kinematic body with static and kinematic ones, a static body with
    // kinematic ones. Nothing pushes such pairs apart; they only get Begin
    // and End events (a moving formation reaching a solid end line).
    bool kinematic_contacts = false;
    // Pixel-art sprites do not rotate, so bodies keep their angle by default.
    bool fixed_rotation = true;
    // The owner's key, handed back in contact events and point queries.
    std::uint64_t user_key = 0;
};

}  // namespace engine
