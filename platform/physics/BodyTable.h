#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/BodyId.h"

namespace engine {

struct ShapeSlot {
    b2Fixture* fixture = nullptr;
    std::uint32_t shape_key = 0;
};

struct BodySlot {
    b2Body* body = nullptr;  // null while the slot is free
    std::uint32_t generation = 1;
    std::uint64_t user_key = 0;
    bool kinematic_contacts = false;  // see BodyDef
    std::vector<ShapeSlot> shapes;    // in the order added
    float min_half_extent = 0;        // of its boxes; see TriggerSweep
    b2Sweep start{};                  // pose when the current step began
};

// One end of a touching pair, copied out of the table so it stays readable
// after the body is gone.
struct ContactSide {
    BodyId body;
    std::uint64_t key = 0;
    std::uint32_t shape_key = 0;
    std::uint32_t shape_index = 0;
    bool sensor = false;
};

// The bodies of a world in generation-checked slots. A Box2D body's user
// data holds its slot index and a fixture's user data its index in the
// slot's shapes, so callbacks find their way back without pointers.
class BodyTable {
public:
    BodyId add(b2Body* body, std::uint64_t user_key, bool kinematic_contacts);
    // Frees the slot; every id of it turns stale.
    void remove(BodyId id);

    BodySlot* find(BodyId id);
    const BodySlot* find(BodyId id) const;

    BodyId id_of(const b2Body& body) const;
    BodySlot& slot_of(const b2Body& body) { return slots_[index_of(body)]; }
    const BodySlot& slot_of(const b2Body& body) const { return slots_[index_of(body)]; }
    ContactSide side_of(const b2Fixture& fixture) const;

    std::vector<BodySlot>& slots() { return slots_; }
    const std::vector<BodySlot>& slots() const { return slots_; }
    std::size_t size() const { return slots_.size() - free_.size(); }

private:
    static std::uint32_t index_of(const b2Body& body);

    std::vector<BodySlot> slots_;
    std::vector<std::uint32_t> free_;
};

// Box2D's own rule for which fixtures may touch (category and mask bits).
bool filters_match(const b2Fixture& a, const b2Fixture& b);

}  // namespace engine
