/*
 * Keeps a Box2D world behind body ids: a call checks its input, looks the id up in a shared body
 * table and only then touches Box2D. One state object holds that table, the event queue and the
 * helpers that fill the queue, so contacts from Box2D and from the two extra passes after it come
 * out together. A step notes where bodies start, lets Box2D advance, then runs both passes.
 * Changes are refused meanwhile, and those that end kinematic pairs do so while the body's slot
 * still describes them.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BodyTable.h"
#include "platform/physics/Box2dGlue.h"
#include "platform/physics/ContactEventQueue.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/KinematicPairs.h"
#include "platform/physics/TriggerSweep.h"

namespace engine {

namespace glue = box2d_glue;

namespace {

constexpr int velocity_iterations = 8;
constexpr int position_iterations = 3;

// The limit applies to the magnitude, so -100000 passes and 100001 does not.
bool sane(float v) {
    return std::isfinite(v) && std::fabs(v) <= PhysicsWorld::max_magnitude;
}
bool sane(Vec2 v) {
    return sane(v.x) && sane(v.y);
}

// Zero and negative sides fail the minimum, so SetAsBox never gets a flat or inverted box. The
// offset may be negative.
bool sane_box(Vec2 size, Vec2 offset) {
    return sane(size) && sane(offset) && size.x >= PhysicsWorld::min_box_size && size.y >= PhysicsWorld::min_box_size;
}

// Zero is accepted for all three values; a box of zero density adds no mass to its body.
bool sane_material(const BoxDef& def) {
    auto ok = [](float v) { return std::isfinite(v) && v >= 0 && v <= PhysicsWorld::max_magnitude; };
    return ok(def.density) && ok(def.friction) && ok(def.restitution);
}

b2BodyType to_b2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    // Reached only by a value outside the enum, which callers turn away with known() first.
    return b2_staticBody;
}

// An enum variable can hold a number that names none of its values, so the type is checked before
// it is used.
bool known(BodyType type) {
    return type == BodyType::Static || type == BodyType::Kinematic || type == BodyType::Dynamic;
}

// TriggerSweep compares a body's travel with this, so it is recomputed after each change to the
// boxes. Boxes of 2 by 1 and 0.4 by 3 have least half extents of about 0.5 and 0.2, giving 0.2.
// With no boxes it is 0.
float min_half_extent(const BodySlot& slot) {
    float least = 0;
    for (const ShapeSlot& shape : slot.shapes) {
        const b2AABB box = glue::shape_aabb(*shape.fixture, b2Transform(b2Vec2_zero, b2Rot(0)));
        const b2Vec2 half = box.GetExtents();
        const float m = std::min(half.x, half.y);
        // The first box seeds the minimum; otherwise the initial 0 would always win.
        least = (&shape == &slot.shapes.front()) ? m : std::min(least, m);
    }
    return least;
}

}  // namespace

// Member order matters: the recorder takes references to the table and the queue, so both are
// declared before it.
struct PhysicsWorld::State {
    explicit State(b2Vec2 gravity) : world(gravity) {
        world.SetContactListener(&recorder);
        // Sleeping bodies skip contact updates, which would hide triggers
        // from bodies the owner places by hand.
        world.SetAllowSleeping(false);
    }

    BodyTable table;
    ContactEventQueue events;
    ContactRecorder recorder{table, events};
    KinematicPairs kinematic;
    TriggerSweep sweep;
    bool stepping = false;
    b2World world;  // last: destroyed first, while the listener still exists
};

// A constructor cannot return false, so gravity with even one bad component becomes zero in both.
PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : state_(std::make_unique<State>(sane(gravity) ? glue::to_b2(gravity) : b2Vec2_zero)) {}

// Defined here because unique_ptr needs the complete State to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Box2D's own lock covers only its Step; the flag also covers the passes that run after it.
bool PhysicsWorld::locked() const {
    return state_->stepping || state_->world.IsLocked();
}

BodyId PhysicsWorld::create_body(const BodyDef& def) {
    if (locked() || !known(def.type) || !sane(def.position) || !sane(def.velocity) || !sane(def.gravity_scale))
        return {};
    b2BodyDef bd;
    bd.type = to_b2(def.type);
    bd.position = glue::to_b2(def.position);
    bd.linearVelocity = def.type == BodyType::Static ? b2Vec2_zero : glue::to_b2(def.velocity);
    bd.gravityScale = def.gravity_scale;
    bd.bullet = def.bullet;
    bd.enabled = def.enabled;
    bd.fixedRotation = def.fixed_rotation;
    bd.allowSleep = false;
    b2Body* body = state_->world.CreateBody(&bd);
    return state_->table.add(body, def.user_key, def.kinematic_contacts);
}

bool PhysicsWorld::destroy_body(BodyId id) {
    if (locked()) return false;
    BodySlot* slot = state_->table.find(id);
    if (!slot) return false;
    // Our own pairs end here; Box2D ends its contacts inside DestroyBody.
    state_->kinematic.end_pairs_of(id, state_->table, state_->events);
    // Destroying the body makes Box2D call the listener for its touching contacts, and the
    // recorder works with the table, so the slot is removed only afterwards.
    state_->world.DestroyBody(slot->body);
    state_->table.remove(id);
    return true;
}

bool PhysicsWorld::add_box(BodyId id, const BoxDef& def) {
    if (locked() || !sane_box(def.size, def.offset) || !sane_material(def)) return false;
    BodySlot* slot = state_->table.find(id);
    if (!slot) return false;

    b2PolygonShape shape;
    // SetAsBox takes half sides: a 2 by 1 box is passed as 1 and 0.5.
    shape.SetAsBox(def.size.x * 0.5f, def.size.y * 0.5f, glue::to_b2(def.offset), 0);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = def.density;
    fd.friction = def.friction;
    fd.restitution = def.restitution;
    fd.isSensor = def.sensor;
    fd.filter.categoryBits = def.category;
    fd.filter.maskBits = def.mask;
    // The fixture carries its index in slot->shapes. It is read before the push, so a third box
    // gets 2.
    fd.userData.pointer = slot->shapes.size();
    b2Fixture* fixture = slot->body->CreateFixture(&fd);
    slot->shapes.push_back({fixture, def.shape_key});
    slot->min_half_extent = min_half_extent(*slot);
    return true;
}

bool PhysicsWorld::resize_box(BodyId id, std::uint32_t shape_key, Vec2 size, Vec2 offset) {
    if (locked() || !sane_box(size, offset)) return false;
    BodySlot* slot = state_->table.find(id);
    if (!slot) return false;
    auto it = std::find_if(slot->shapes.begin(), slot->shapes.end(),
                           [&](const ShapeSlot& s) { return s.shape_key == shape_key; });
    if (it == slot->shapes.end()) return false;

    // Reshaping in place keeps the fixture and so its contacts.
    auto* polygon = static_cast<b2PolygonShape*>(it->fixture->GetShape());
    polygon->SetAsBox(size.x * 0.5f, size.y * 0.5f, glue::to_b2(offset), 0);
    b2Body& body = *slot->body;
    // Box2D does not notice a shape edited in place, so the mass has to be worked out again from
    // the new area.
    body.ResetMassData();
    body.SetTransform(body.GetPosition(), body.GetAngle());  // refreshes broad-phase boxes
    slot->min_half_extent = min_half_extent(*slot);
    return true;
}

bool PhysicsWorld::remove_box(BodyId id, std::uint32_t shape_key) {
    if (locked()) return false;
    BodySlot* slot = state_->table.find(id);
    if (!slot) return false;
    auto it = std::find_if(slot->shapes.begin(), slot->shapes.end(),
                           [&](const ShapeSlot& s) { return s.shape_key == shape_key; });
    if (it == slot->shapes.end()) return false;

    const auto index = static_cast<std::uint32_t>(it - slot->shapes.begin());
    // Must precede the erase, while the index still means this box.
    state_->kinematic.end_pairs_of_shape(id, index, state_->table, state_->events);
    slot->body->DestroyFixture(it->fixture);  // Box2D ends its contacts here
    // Erasing the second of four boxes moves the old indices 2 and 3 to 1 and 2, so their stored
    // indices must follow.
    slot->shapes.erase(it);
    // The boxes after it move up one place; their fixtures point at the new one.
    for (std::size_t i = index; i < slot->shapes.size(); ++i) slot->shapes[i].fixture->GetUserData().pointer = i;
    slot->min_half_extent = min_half_extent(*slot);
    return true;
}

bool PhysicsWorld::set_type(BodyId id, BodyType type, float gravity_scale, bool bullet) {
    if (locked() || !known(type) || !sane(gravity_scale)) return false;
    BodySlot* slot = state_->table.find(id);
    if (!slot) return false;
    b2Body& body = *slot->body;
    body.SetGravityScale(gravity_scale);
    body.SetBullet(bullet);
    // Gravity scale and bullet are already applied here; with the type unchanged, touching pairs
    // carry on without End events.
    if (body.GetType() == to_b2(type)) return true;
    state_->kinematic.end_pairs_of(id, state_->table, state_->events);
    body.SetType(to_b2(type));  // Box2D ends its contacts here
    return true;
}

bool PhysicsWorld::set_enabled(BodyId id, bool enabled) {
    if (locked()) return false;
    BodySlot* slot = state_->table.find(id);
    if (!slot) return false;
    // Repeating the current setting succeeds and produces no events.
    if (slot->body->IsEnabled() == enabled) return true;
    if (!enabled) state_->kinematic.end_pairs_of(id, state_->table, state_->events);
    slot->body->SetEnabled(enabled);  // Box2D ends its contacts here
    return true;
}

bool PhysicsWorld::set_position(BodyId id, Vec2 position) {
    if (locked() || !sane(position)) return false;
    BodySlot* slot = state_->table.find(id);
    if (!slot) return false;
    // The angle and velocity are kept. The jump itself is not swept for triggers, since start
    // positions are noted when the next step begins.
    slot->body->SetTransform(glue::to_b2(position), slot->body->GetAngle());
    return true;
}

bool PhysicsWorld::set_velocity(BodyId id, Vec2 velocity) {
    if (locked() || !sane(velocity)) return false;
    BodySlot* slot = state_->table.find(id);
    if (!slot || slot->body->GetType() == b2_staticBody) return false;
    slot->body->SetLinearVelocity(glue::to_b2(velocity));
    return true;
}

bool PhysicsWorld::valid(BodyId id) const {
    return state_->table.find(id) != nullptr;
}

bool PhysicsWorld::enabled(BodyId id) const {
    const BodySlot* slot = state_->table.find(id);
    return slot && slot->body->IsEnabled();
}

Vec2 PhysicsWorld::position(BodyId id) const {
    const BodySlot* slot = state_->table.find(id);
    // Zero is also a real position; valid() tells the two apart.
    return slot ? glue::to_vec(slot->body->GetPosition()) : Vec2{};
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
    const BodySlot* slot = state_->table.find(id);
    return slot ? glue::to_vec(slot->body->GetLinearVelocity()) : Vec2{};
}

float PhysicsWorld::angle(BodyId id) const {
    const BodySlot* slot = state_->table.find(id);
    return slot ? slot->body->GetAngle() : 0.0f;
}

std::uint64_t PhysicsWorld::user_key(BodyId id) const {
    const BodySlot* slot = state_->table.find(id);
    return slot ? slot->user_key : 0;
}

std::size_t PhysicsWorld::body_count() const {
    return state_->table.size();
}

bool PhysicsWorld::step(float dt) {
    if (locked() || !std::isfinite(dt) || dt < 0) return false;
    State& s = *state_;
    s.stepping = true;

    // Has to run before Step, because the sweep measures each body's travel from these positions.
    TriggerSweep::remember_start(s.table);

    s.world.Step(dt, velocity_iterations, position_iterations);

    // Triggers Box2D cannot see: crossed within the step, or between
    // bodies of which none is dynamic.
    s.sweep.run(s.world, s.table, s.events);
    s.kinematic.update(s.world, s.table, s.events);

    s.stepping = false;
    return true;
}

std::vector<ContactEvent> PhysicsWorld::take_events() {
    return state_->events.take();
}

void PhysicsWorld::query_point(Vec2 point, std::vector<std::uint64_t>& keys) const {
    // Cleared before the check, so a bad point leaves an empty list, not old keys.
    keys.clear();
    if (!sane(point)) return;
    const b2Vec2 p = glue::to_b2(point);
    b2AABB box;
    box.lowerBound = box.upperBound = p;

    std::vector<std::uint32_t> hits;
    glue::query_aabb(state_->world, box, [&](const b2Fixture& fixture) {
        // Broad-phase boxes are larger than the shapes, so the exact point test drops near misses.
        if (fixture.TestPoint(p)) hits.push_back(state_->table.id_of(*fixture.GetBody()).index);
    });
    // A body with several boxes under the point is hit once for each. Hits 4, 1, 4 become 1, 4.
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    for (std::uint32_t index : hits) keys.push_back(state_->table.slots()[index].user_key);
}

}  // namespace engine
