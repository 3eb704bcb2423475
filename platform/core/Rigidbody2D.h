#pragma once
#include "platform/core/Behaviour.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// Makes the object's colliders one body of this type. Without one, or while
// it is switched off, and once it is destroyed, an object's colliders form a
// static body, which stands still.
class Rigidbody2D : public Behaviour {
public:
    explicit Rigidbody2D(BodyType type = BodyType::Dynamic) : type(type) {}

    BodyType type;
    float gravity_scale = 0;  // thrown bottles fly straight; most bodies ignore gravity
    bool bullet = false;      // sweeps its path every step, for small fast bodies

    Vec2 velocity() const;
    void set_velocity(Vec2 v);

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
};

}  // namespace engine
