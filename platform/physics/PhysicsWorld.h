#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/physics/BodyDef.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/BoxDef.h"
#include "platform/physics/ContactEvent.h"

namespace engine {

// The game's 2D physics: rigid bodies with box colliders, contact and
// trigger events, and point queries. It knows nothing of scene objects;
// its owner tags each body with a key and maps events back by it.
//
// Contacts are recorded while stepping and handed out afterwards by
// take_events(), so no outside code ever runs inside a step. A trigger pair
// (either box a sensor) reports whenever at least one body is not static,
// kinematic ones included. A solid pair reports when one body is dynamic,
// or when a body asks for it (BodyDef::kinematic_contacts). Disabling or
// destroying a body ends its touching pairs with End events at once.
// Box2D notices most new overlaps when the following step begins, so a
// Begin may come one step after the boxes first overlap.
//
// Fast bodies: solid boxes of dynamic bodies never pass through static or
// kinematic boxes, and bullets not through dynamic ones either. Triggers
// catch bodies at any speed, also those that would cross them within one
// step. Box2D caps a body's travel at 2 units per step (120 units/s at
// 1/60 s) and slows anything faster down to that.
//
// Mutating calls made while a step runs are refused (false or a null id).
// Bad input (stale ids, non-finite or absurd numbers) is refused the same way.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Vec2 gravity = {0, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyId create_body(const BodyDef& def);
    bool destroy_body(BodyId id);
    bool add_box(BodyId id, const BoxDef& def);
    // Changes the first box with this shape key in place; touching pairs
    // stay touching if they still overlap.
    bool resize_box(BodyId id, std::uint32_t shape_key, Vec2 size, Vec2 offset);
    // Takes the first box with this shape key off the body; its touching
    // pairs end with End events at once. The body stays, with its other boxes.
    bool remove_box(BodyId id, std::uint32_t shape_key);
    // Turns a body into another type with the given gravity and bullet
    // setting; when the type changes its touching pairs end at once and begin
    // again from the next step where they still overlap.
    bool set_type(BodyId id, BodyType type, float gravity_scale, bool bullet);
    bool set_enabled(BodyId id, bool enabled);
    bool set_position(BodyId id, Vec2 position);
    bool set_velocity(BodyId id, Vec2 velocity);  // not for static bodies

    bool valid(BodyId id) const;
    bool enabled(BodyId id) const;
    Vec2 position(BodyId id) const;  // zero for a stale id
    Vec2 velocity(BodyId id) const;
    float angle(BodyId id) const;  // radians; stays 0 with fixed rotation
    std::uint64_t user_key(BodyId id) const;
    std::size_t body_count() const;

    // Exactly one step of `dt` seconds (0 updates contacts only).
    bool step(float dt);
    // Every event since the last call, in the order they happened.
    std::vector<ContactEvent> take_events();

    // Replaces `keys` with those of the enabled bodies having a box (sensors
    // too) that contains `point`, once per body, by body index.
    void query_point(Vec2 point, std::vector<std::uint64_t>& keys) const;

    // Largest coordinate, speed and box size accepted.
    static constexpr float max_magnitude = 1.0e5f;
    // Smallest box side accepted.
    static constexpr float min_box_size = 1.0e-3f;

private:
    struct State;
    bool locked() const;

    std::unique_ptr<State> state_;
};

}  // namespace engine
