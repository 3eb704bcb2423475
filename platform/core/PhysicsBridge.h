#pragma once
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class BoxCollider2D;
class Rigidbody2D;
class World;
class GameObject;

// Joins scene objects to physics bodies: one body per object with
// colliders, keyed by the object's id. Positions go to the bodies before
// each step and come back from moving bodies after it; contacts are handed
// to both objects' behaviours after the step.
class PhysicsBridge {
public:
    explicit PhysicsBridge(World& world) : world_(&world) {}

    // A collider's box joins its object's body when the collider is
    // enabled and leaves it when the collider is disabled or destroyed while
    // its object stays in play (touching pairs end with an exit). An object
    // leaving play takes its whole body out instead (set_object_enabled).
    void add_collider(BoxCollider2D& collider);
    void remove_collider(const BoxCollider2D& collider);
    // The body takes the type of the object's rigid body, or turns static
    // when that is disabled or destroyed (`leaving`), as if it had none.
    void refresh_body_type(GameObject& object, const Rigidbody2D* leaving = nullptr);
    // Gives the collider's box in the physics its current size and offset,
    // after a behaviour changed them. False when the collider has no box
    // (its object is out of play; it gets the new size when it comes back).
    bool resize_collider(const BoxCollider2D& collider);
    void set_object_enabled(GameObject& object, bool enabled);
    void remove_object(GameObject& object);

    Vec2 velocity(const GameObject& object) const;
    void set_velocity(GameObject& object, Vec2 v);

    // One fixed step with its notifications.
    void step(float dt);
    // The object nearest the camera whose collider holds `point`.
    GameObject* top_object_at(Vec2 point) const;
    std::vector<GameObject*> objects_at(Vec2 point) const;

    PhysicsWorld& raw() { return physics_; }
    std::size_t body_count() const { return bodies_.size(); }

private:
    struct Shape {
        const BoxCollider2D* collider;
        std::uint32_t key;  // the box's shape key, never reused within the body
    };
    struct Body {
        BodyId id;
        ObjectHandle object;
        BodyType type;
        Vec2 synced;  // the position the body was last given or reported
        std::vector<Shape> shapes;
        std::uint32_t next_key = 0;
        const Shape* shape_of(const BoxCollider2D& collider) const;
        bool has_key(std::uint32_t key) const;
    };
    Body* find(const GameObject& object);
    const Body* find(const GameObject& object) const;
    void drop_switched_off_colliders(Body& body);
    bool still_has_shapes(const ContactEvent& e) const;
    void push_positions();
    void pull_positions();
    void dispatch();

    PhysicsWorld physics_;
    std::unordered_map<std::uint64_t, Body> bodies_;
    World* world_;
};

}  // namespace engine
