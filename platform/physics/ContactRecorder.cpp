/*
 * Turns Box2D's begin and end callbacks into queued events: both go through record, which reads
 * the fixtures, works out the touch and pushes it without changing the world.
 */
#include "platform/physics/ContactRecorder.h"

namespace engine {

namespace {

Vec2 to_vec(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    if (contact) record(ContactEvent::Kind::Begin, *contact);
}

// Also called outside a step, when a body is destroyed or disabled.
void ContactRecorder::EndContact(b2Contact* contact) {
    if (contact) record(ContactEvent::Kind::End, *contact);
}

void ContactRecorder::record(ContactEvent::Kind kind, b2Contact& contact) {
    const b2Fixture& fa = *contact.GetFixtureA();
    const b2Fixture& fb = *contact.GetFixtureB();
    const b2Body& ba = *fa.GetBody();
    const b2Body& bb = *fb.GetBody();
    const bool trigger = fa.IsSensor() || fb.IsSensor();

    // Solid begins carry where and how hard the boxes met.
    b2Vec2 point = b2Vec2_zero;
    b2Vec2 normal = b2Vec2_zero;
    // Velocity between the centres of mass, kept for triggers and for ends.
    b2Vec2 relative = bb.GetLinearVelocity() - ba.GetLinearVelocity();
    const int count = contact.GetManifold()->pointCount;
    // A count of 0 must not get in, as the average below divides by it.
    if (kind == ContactEvent::Kind::Begin && !trigger && count > 0) {
        b2WorldManifold world;
        contact.GetWorldManifold(&world);
        for (int i = 0; i < count; ++i) point += world.points[i];
        point *= 1.0f / static_cast<float>(count);
        normal = world.normal;
        // Taken at the contact point, so it includes the bodies' spin.
        relative = bb.GetLinearVelocityFromWorldPoint(point) - ba.GetLinearVelocityFromWorldPoint(point);
    }
    queue_.push(kind, table_.side_of(fa), table_.side_of(fb), to_vec(point), to_vec(normal), to_vec(relative));
}

}  // namespace engine
