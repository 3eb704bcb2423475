#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/BodyTable.h"
#include "platform/physics/ContactEventQueue.h"

namespace engine {

// Box2D pairs two bodies only when one of them is dynamic, yet a trigger
// should also notice a kinematic body meeting a static or another kinematic
// body (a moving formation reaching a zone). This keeps those pairs itself:
// after each step it finds which of them overlap and reports the changes.
// Solid pairs without a dynamic body report only when one of the bodies
// asks for it (BodyDef::kinematic_contacts); nothing pushes them apart.
class KinematicPairs {
public:
    void update(const b2World& world, const BodyTable& table, ContactEventQueue& events);

    // Ends every pair of `body`; called before it is disabled or destroyed.
    void end_pairs_of(BodyId body, const BodyTable& table, ContactEventQueue& events);
    // Ends every pair of the body's box at `shape_index`, called before the
    // box is taken off; the pairs of the boxes after it move up one place.
    void end_pairs_of_shape(BodyId body, std::uint32_t shape_index, const BodyTable& table, ContactEventQueue& events);

    std::size_t size() const { return touching_.size(); }

private:
    struct Pair {
        ContactSide a, b;  // a has the lower body index
    };

    void find_pairs_of(const BodySlot& slot, const b2Fixture& fixture, const b2World& world, const BodyTable& table);
    static bool before(const Pair& x, const Pair& y);
    static void push(ContactEvent::Kind kind, const Pair& pair, const BodyTable& table, ContactEventQueue& events);

    std::vector<Pair> touching_;  // sorted by `before`
    std::vector<Pair> found_;     // this step's, kept for its capacity
};

}  // namespace engine
