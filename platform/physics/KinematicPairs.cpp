/*
 * Reports touches between static and kinematic bodies, for which Box2D makes no contacts, as Begin
 * and End events. update collects the pairs that overlap now, compares them with touching_ from
 * the previous call, queues the differences and keeps the new list. end_pairs_of and
 * end_pairs_of_shape take pairs out early. The binary searches need touching_ sorted by `before`,
 * so every change to it keeps that order.
 */
#include "platform/physics/KinematicPairs.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/Box2dGlue.h"

namespace engine {

namespace glue = box2d_glue;

namespace {

// The generation is part of the key, so a new body in a reused slot does not pass for the old one:
// the old pair ends and a new one begins.
auto order_key(const ContactSide& side) {
    return std::tuple(side.body.index, side.body.generation, side.shape_index);
}

// Null once the body is gone. For a live body the stored shape index must still match its slot,
// see end_pairs_of_shape.
const b2Fixture* fixture_of(const BodyTable& table, const ContactSide& side) {
    const BodySlot* slot = table.find(side.body);
    return slot ? slot->shapes[side.shape_index].fixture : nullptr;
}

// Where two solid boxes touch and the direction from a to b.
void solid_touch(const b2Fixture& a, const b2Fixture& b, Vec2& point, Vec2& normal) {
    const b2Transform& xa = a.GetBody()->GetTransform();
    const b2Transform& xb = b.GetBody()->GetTransform();
    const auto* pa = static_cast<const b2PolygonShape*>(a.GetShape());
    const auto* pb = static_cast<const b2PolygonShape*>(b.GetShape());
    b2Manifold manifold;
    b2CollidePolygons(&manifold, pa, xa, pb, xb);
    if (manifold.pointCount == 0) return;
    b2WorldManifold world;
    world.Initialize(&manifold, xa, pa->m_radius, xb, pb->m_radius);
    b2Vec2 sum = b2Vec2_zero;
    for (int i = 0; i < manifold.pointCount; ++i) sum += world.points[i];
    point = glue::to_vec(sum) * (1.0f / static_cast<float>(manifold.pointCount));
    normal = glue::to_vec(world.normal);
}

}  // namespace

bool KinematicPairs::before(const Pair& x, const Pair& y) {
    return std::tuple(order_key(x.a), order_key(x.b)) < std::tuple(order_key(y.a), order_key(y.b));
}

// Queues the event even when a body is gone, from the copied sides alone; the vectors then keep
// their defaults.
void KinematicPairs::push(ContactEvent::Kind kind, const Pair& pair, const BodyTable& table,
                          ContactEventQueue& events) {
    const b2Fixture* fa = fixture_of(table, pair.a);
    const b2Fixture* fb = fixture_of(table, pair.b);
    Vec2 point, normal, relative;
    if (fa && fb) {
        relative = glue::to_vec(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
        const bool solid = !pair.a.sensor && !pair.b.sensor;
        if (solid && kind == ContactEvent::Kind::Begin) solid_touch(*fa, *fb, point, normal);
    }
    events.push(kind, pair.a, pair.b, point, normal, relative);
}

void KinematicPairs::update(const b2World& world, const BodyTable& table, ContactEventQueue& events) {
    // Which pairs overlap now. Every such pair has a sensor, or a body that
    // asked for solid contacts, on a static or kinematic body; those are
    // few, so the search starts from them.
    found_.clear();
    for (const BodySlot& slot : table.slots()) {
        if (!slot.body || slot.body->GetType() == b2_dynamicBody || !slot.body->IsEnabled()) continue;
        for (const ShapeSlot& shape : slot.shapes) {
            if (shape.fixture->GetFilterData().maskBits == 0) continue;  // meets nothing (a tap-only box)
            if (shape.fixture->IsSensor() || slot.kinematic_contacts) find_pairs_of(slot, *shape.fixture, world, table);
        }
    }
    std::sort(found_.begin(), found_.end(), before);

    // Pairs that stopped overlapping end, then new ones begin.
    for (const Pair& old : touching_) {
        // With pairs P and Q touching before and Q and R now, P ends, Q stays silent and R begins.
        if (!std::binary_search(found_.begin(), found_.end(), old, before))
            push(ContactEvent::Kind::End, old, table, events);
    }
    for (const Pair& now : found_) {
        if (!std::binary_search(touching_.begin(), touching_.end(), now, before))
            push(ContactEvent::Kind::Begin, now, table, events);
    }
    touching_.swap(found_);
}

void KinematicPairs::find_pairs_of(const BodySlot& slot, const b2Fixture& mine, const b2World& world,
                                   const BodyTable& table) {
    const b2Body& self = *slot.body;
    const bool self_kinematic = self.GetType() == b2_kinematicBody;
    const std::uint32_t self_index = table.id_of(self).index;
    const b2Transform& xf = self.GetTransform();
    // Broad-phase boxes only give candidates, among them this body's own fixtures, so the cheap
    // tests come first and b2TestOverlap on the real shapes decides.
    glue::query_aabb(world, glue::shape_aabb(mine, xf), [&](const b2Fixture& other) {
        const b2Body& body = *other.GetBody();
        if (&body == &self || body.GetType() == b2_dynamicBody) return;     // Box2D's own
        if (!self_kinematic && body.GetType() != b2_kinematicBody) return;  // both static
        if (!filters_match(mine, other)) return;
        // A pair both of whose sides search is found twice: keep the search
        // from the lower index. A solid side meeting a sensor leaves the
        // pair to the sensor's search.
        const BodySlot& other_slot = table.slot_of(body);
        const bool other_searches = other.IsSensor() || other_slot.kinematic_contacts;
        if (!mine.IsSensor() && other.IsSensor()) return;
        // For two sensors on bodies 2 and 5, the search from 5 stops here and the one from 2 keeps
        // the pair.
        if (other_searches && mine.IsSensor() == other.IsSensor() && table.id_of(body).index < self_index) return;
        if (!b2TestOverlap(mine.GetShape(), 0, other.GetShape(), 0, xf, body.GetTransform())) return;
        ContactSide a = table.side_of(mine);
        ContactSide b = table.side_of(other);
        // The lower index goes first whichever side searched, so the same pair has the same key in
        // each update.
        if (a.body.index > b.body.index) std::swap(a, b);
        found_.push_back({a, b});
    });
}

// Erasing the pairs after their End events keeps the next update from ending them again. The
// events carry a relative velocity only while both bodies are still in the table.
void KinematicPairs::end_pairs_of(BodyId body, const BodyTable& table, ContactEventQueue& events) {
    auto involved = [body](const Pair& p) { return p.a.body == body || p.b.body == body; };
    for (const Pair& pair : touching_) {
        if (involved(pair)) push(ContactEvent::Kind::End, pair, table, events);
    }
    std::erase_if(touching_, involved);
}

void KinematicPairs::end_pairs_of_shape(BodyId body, std::uint32_t shape_index, const BodyTable& table,
                                        ContactEventQueue& events) {
    auto involved = [&](const Pair& p) {
        return (p.a.body == body && p.a.shape_index == shape_index) ||
               (p.b.body == body && p.b.shape_index == shape_index);
    };
    // The indices here are still the old ones and push looks fixtures up by them, so this must run
    // before the shape leaves its slot.
    for (const Pair& pair : touching_) {
        if (involved(pair)) push(ContactEvent::Kind::End, pair, table, events);
    }
    std::erase_if(touching_, involved);
    for (Pair& pair : touching_) {
        // Removing shape 1 turns shape 2 into shape 1. The relative order of the remaining pairs
        // does not change, so touching_ needs no new sort.
        for (ContactSide* side : {&pair.a, &pair.b})
            if (side->body == body && side->shape_index > shape_index) --side->shape_index;
    }
}

}  // namespace engine
