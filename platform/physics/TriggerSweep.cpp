#include "platform/physics/TriggerSweep.h"

#include <box2d/b2_time_of_impact.h>

#include <algorithm>

#include "platform/physics/Box2dGlue.h"

namespace engine {

namespace glue = box2d_glue;

namespace {

struct Pose {
    b2Transform start, end;
};

// Fractions 0 and 1 of the sweep are the start and the end of the step.
Pose pose_of(const b2Sweep& sweep) {
    return {glue::sweep_transform(sweep, 0), glue::sweep_transform(sweep, 1)};
}

// The two fixtures touched somewhere inside the step but not at its ends.
bool crossed(const b2Fixture& a, const b2Sweep& sweep_a, const b2Fixture& b, const b2Sweep& sweep_b) {
    const Pose pa = pose_of(sweep_a);
    const Pose pb = pose_of(sweep_b);
    // A pair that overlaps at either end is not a pass-through, so it is left to the checks that
    // look at resting poses.
    if (b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, pa.start, pb.start)) return false;
    if (b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, pa.end, pb.end)) return false;

    b2TOIInput input;
    input.proxyA.Set(a.GetShape(), 0);
    input.proxyB.Set(b.GetShape(), 0);
    input.sweepA = sweep_a;
    input.sweepB = sweep_b;
    // Searches the whole step, with 1 as its end.
    input.tMax = 1.0f;
    b2TOIOutput output;
    b2TimeOfImpact(&output, &input);
    // The other outcomes, such as staying separated, count as no crossing.
    return output.state == b2TOIOutput::e_touching;
}

// Pairs whose touch is an event: a trigger, or a solid pair without a
// dynamic body that asked for it (dynamic solid pairs are Box2D's and its
// continuous collision keeps them from passing through each other).
bool reported_pair(const BodyTable& table, const b2Fixture& a, const b2Fixture& b) {
    if (a.IsSensor() || b.IsSensor()) return true;
    const b2Body& ba = *a.GetBody();
    const b2Body& bb = *b.GetBody();
    if (ba.GetType() == b2_dynamicBody || bb.GetType() == b2_dynamicBody) return false;
    return table.slot_of(ba).kinematic_contacts || table.slot_of(bb).kinematic_contacts;
}

}  // namespace

// Joins the start stored by remember_start with the body's present pose, so it describes the step
// only after Step has run.
b2Sweep step_sweep(const BodySlot& slot) {
    b2Sweep sweep = slot.start;
    sweep.c = slot.body->GetWorldCenter();
    sweep.a = slot.body->GetAngle();
    return sweep;
}

void TriggerSweep::remember_start(BodyTable& table) {
    for (BodySlot& slot : table.slots()) {
        if (!slot.body) continue;
        b2Sweep& start = slot.start;
        // Box2D sweeps the centre of mass, so the local centre is needed to get back to the body's
        // origin.
        start.localCenter = slot.body->GetLocalCenter();
        start.c0 = start.c = slot.body->GetWorldCenter();
        start.a0 = start.a = slot.body->GetAngle();
        start.alpha0 = 0;
    }
}

void TriggerSweep::run(const b2World& world, const BodyTable& table, ContactEventQueue& events) {
    // Bodies that moved far enough to have skipped something. Bodies never
    // turn, so a box can only jump a trigger by moving further in a step than
    // its own length along the way plus the trigger's thickness, more than
    // twice its smallest half extent: sweeping from one half extent on
    // leaves a margin.
    movers_.clear();
    const auto& slots = table.slots();
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
        const BodySlot& slot = slots[i];
        if (!slot.body || !slot.body->IsEnabled() || slot.shapes.empty()) continue;
        if (slot.body->GetType() == b2_staticBody) continue;
        const b2Sweep sweep = step_sweep(slot);
        // A 1 x 1 box has a half extent of about 0.5: moving 0.4 is ignored, moving 0.6 is swept.
        // Indices are added in rising order, which the binary search in is_mover relies on.
        if ((sweep.c - sweep.c0).Length() > slot.min_half_extent) movers_.push_back(i);
    }
    for (std::uint32_t index : movers_) sweep_body(index, world, table, events);
}

bool TriggerSweep::is_mover(std::uint32_t index) const {
    return std::binary_search(movers_.begin(), movers_.end(), index);
}

void TriggerSweep::sweep_body(std::uint32_t index, const b2World& world, const BodyTable& table,
                              ContactEventQueue& events) const {
    const BodySlot& slot = table.slots()[index];
    const b2Sweep sweep = step_sweep(slot);
    const Pose pose = pose_of(sweep);

    // Everything near the path.
    b2AABB path;
    // Grows from the centre to cover the boxes at both ends: a 1 x 1 box going from x = 0 to x = 3
    // searches about -0.5 to 3.5.
    path.lowerBound = path.upperBound = sweep.c;
    for (const ShapeSlot& shape : slot.shapes) {
        path.Combine(glue::shape_aabb(*shape.fixture, pose.start));
        path.Combine(glue::shape_aabb(*shape.fixture, pose.end));
    }

    glue::query_aabb(world, path, [&](const b2Fixture& other) {
        const b2Body& body = *other.GetBody();
        if (&body == slot.body) return;
        const std::uint32_t other_index = table.id_of(body).index;
        // Two movers share one test; the lower index runs it.
        if (other_index < index && is_mover(other_index)) return;
        // The other body may have moved as well, so its own motion goes into the test even when it
        // is not a mover.
        const b2Sweep other_sweep = step_sweep(table.slot_of(body));
        for (const ShapeSlot& shape : slot.shapes) {
            const b2Fixture& mine = *shape.fixture;
            if (!reported_pair(table, mine, other)) continue;
            if (!filters_match(mine, other)) continue;
            if (!crossed(mine, sweep, other, other_sweep)) continue;
            const ContactSide a = table.side_of(mine);
            const ContactSide b = table.side_of(other);
            // Other minus mine, matching a as mine and b as other; the queue flips it if it swaps
            // the sides.
            const Vec2 relative = glue::to_vec(body.GetLinearVelocity() - slot.body->GetLinearVelocity());
            events.push(ContactEvent::Kind::Begin, a, b, {}, {}, relative);
            // Pushed right away because the boxes are already apart, so no later pass would end
            // this touch.
            events.push(ContactEvent::Kind::End, a, b, {}, {}, relative);
        }
    });
}

}  // namespace engine
