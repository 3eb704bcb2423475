#pragma once
#include <box2d/box2d.h>

#include "platform/physics/BodyTable.h"
#include "platform/physics/ContactEventQueue.h"

namespace engine {

// Box2D's contact listener. It only records: nothing outside the physics
// layer runs while Box2D is inside a step.
class ContactRecorder final : public b2ContactListener {
public:
    ContactRecorder(const BodyTable& table, ContactEventQueue& queue) : table_(table), queue_(queue) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    void record(ContactEvent::Kind kind, b2Contact& contact);

    const BodyTable& table_;
    ContactEventQueue& queue_;
};

}  // namespace engine
