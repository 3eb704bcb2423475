/*
 * Finds trigger overlaps that involve a kinematic body and no dynamic one, and reports how they
 * change. Each update collects the current pairs into found_, sorts them, compares them with
 * touching_ from the update before, queues the differences and then swaps the two lists. Both
 * lists must stay sorted by before, because the comparison uses binary search.
 */
#include "platform/physics/KinematicTriggers.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/Box2dGlue.h"

namespace engine {

namespace glue = box2d_glue;

namespace {

// The generation keeps a reused index from being taken for the body that had it earlier.
auto order_key(const ContactSide& side) {
    return std::tuple(side.body.index, side.body.generation, side.shape_index);
}

// Gives zero when either body is no longer in the table.
Vec2 relative_velocity(const BodyTable& table, BodyId a, BodyId b) {
    const BodySlot* sa = table.find(a);
    const BodySlot* sb = table.find(b);
    if (!sa || !sb) return {};
    return glue::to_vec(sb->body->GetLinearVelocity() - sa->body->GetLinearVelocity());
}

}  // namespace

bool KinematicTriggers::before(const Pair& x, const Pair& y) {
    return std::tuple(order_key(x.a), order_key(x.b)) < std::tuple(order_key(y.a), order_key(y.b));
}

void KinematicTriggers::push(ContactEvent::Kind kind, const Pair& pair, const BodyTable& table,
                             ContactEventQueue& events) {
    events.push(kind, pair.a, pair.b, {}, {}, relative_velocity(table, pair.a.body, pair.b.body));
}

void KinematicTriggers::update(const b2World& world, const BodyTable& table,
                               ContactEventQueue& events) {
    // Which pairs overlap now.
    found_.clear();
    // Static bodies start no search, since a pair needs a kinematic side. A disabled body is
    // skipped too, so its pairs drop out of found_.
    for (const BodySlot& slot : table.slots()) {
        if (slot.body && slot.body->GetType() == b2_kinematicBody && slot.body->IsEnabled())
            find_pairs_of(slot, world, table);
    }
    std::sort(found_.begin(), found_.end(), before);

    // Pairs that stopped overlapping end, then new ones begin.
    for (const Pair& old : touching_) {
        // If touching_ holds P and Q and found_ holds Q and R, P ends here, R begins below and Q
        // stays silent.
        if (!std::binary_search(found_.begin(), found_.end(), old, before))
            push(ContactEvent::Kind::End, old, table, events);
    }
    for (const Pair& now : found_) {
        if (!std::binary_search(touching_.begin(), touching_.end(), now, before))
            push(ContactEvent::Kind::Begin, now, table, events);
    }
    // The old list becomes the next scratch buffer, which update clears before use.
    touching_.swap(found_);
}

void KinematicTriggers::find_pairs_of(const BodySlot& slot, const b2World& world,
                                      const BodyTable& table) {
    const b2Body& self = *slot.body;
    const b2Transform& xf = self.GetTransform();
    for (const ShapeSlot& shape : slot.shapes) {
        const b2Fixture& mine = *shape.fixture;
        glue::query_aabb(world, glue::shape_aabb(mine, xf), [&](const b2Fixture& other) {
            const b2Body& body = *other.GetBody();
            if (&body == &self || body.GetType() == b2_dynamicBody) return;  // Box2D's own
            // Two kinematic bodies find each other twice; keep one.
            if (body.GetType() == b2_kinematicBody && table.id_of(body).index < table.id_of(self).index)
                return;
            if (!mine.IsSensor() && !other.IsSensor()) return;
            if (!filters_match(mine, other)) return;
            // The query compares only bounding boxes, so rotated shapes need this exact test.
            if (!b2TestOverlap(mine.GetShape(), 0, other.GetShape(), 0, xf, body.GetTransform()))
                return;
            ContactSide a = table.side_of(mine);
            ContactSide b = table.side_of(other);
            // With a fixed side order a pair compares equal in every update, whichever side found
            // it.
            if (a.body.index > b.body.index) std::swap(a, b);
            found_.push_back({a, b});
        });
    }
}

// Call this while the body is still in the table, or the End events lose their relative velocity.
// Erasing keeps the remaining pairs in order, so touching_ stays sorted.
void KinematicTriggers::end_pairs_of(BodyId body, const BodyTable& table,
                                     ContactEventQueue& events) {
    auto involved = [body](const Pair& p) { return p.a.body == body || p.b.body == body; };
    for (const Pair& pair : touching_) {
        if (involved(pair)) push(ContactEvent::Kind::End, pair, table, events);
    }
    std::erase_if(touching_, involved);
}

}  // namespace engine
