#pragma once
#include <vector>

#include "platform/physics/BodyTable.h"
#include "platform/physics/ContactEvent.h"

namespace engine {

// The contact events of a world since they were last taken, in the order
// they happened.
class ContactEventQueue {
public:
    // Records one event, turned so that side a is the lower body index
    // (the normal and the relative velocity turn with it).
    void push(ContactEvent::Kind kind, const ContactSide& a, const ContactSide& b, Vec2 point = {}, Vec2 normal = {},
              Vec2 relative_velocity = {});

    std::vector<ContactEvent> take();
    const std::vector<ContactEvent>& pending() const { return events_; }

private:
    std::vector<ContactEvent> events_;
};

}  // namespace engine
