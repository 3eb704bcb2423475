/*
 * Stores contact events in arrival order, putting the two sides of each pair into a fixed order on
 * the way in, until take hands over the whole batch.
 */
#include "platform/physics/ContactEventQueue.h"

#include <utility>

namespace engine {

void ContactEventQueue::push(ContactEvent::Kind kind, const ContactSide& a, const ContactSide& b, Vec2 point,
                             Vec2 normal, Vec2 relative_velocity) {
    const bool swap = a.body.index > b.body.index;
    const ContactSide& first = swap ? b : a;
    const ContactSide& second = swap ? a : b;
    // With a at index 7 and b at 3 the sides swap, so a normal of (1, 0) is stored as (-1, 0).
    const float turn = swap ? -1.0f : 1.0f;

    ContactEvent event;
    event.kind = kind;
    event.trigger = a.sensor || b.sensor;
    event.body_a = first.body;
    event.body_b = second.body;
    event.key_a = first.key;
    event.key_b = second.key;
    event.shape_a = first.shape_key;
    event.shape_b = second.shape_key;
    event.point = point;
    event.normal = normal * turn;
    event.relative_velocity = relative_velocity * turn;
    events_.push_back(event);
}

std::vector<ContactEvent> ContactEventQueue::take() {
    std::vector<ContactEvent> taken;
    // Swapping with an empty vector empties the queue without copying events.
    taken.swap(events_);
    return taken;
}

}  // namespace engine
