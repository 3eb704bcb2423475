/*
 * Keeps bodies in reusable slots and hands out ids made of a slot index and a generation. Adding
 * takes a freed slot if there is one and stores its index in the body's user data, which is how
 * callbacks get from a Box2D body back to its slot and id. Removing advances the generation, so
 * lookups by an old id give null even after the slot is reused.
 */
#include "platform/physics/BodyTable.h"

namespace engine {

BodyId BodyTable::add(b2Body* body, std::uint64_t user_key, bool kinematic_contacts) {
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    // Taken only after the vector has grown, since growth may move the slots.
    BodySlot& slot = slots_[index];
    slot.body = body;
    slot.user_key = user_key;
    slot.kinematic_contacts = kinematic_contacts;
    slot.shapes.clear();
    slot.min_half_extent = 0;
    body->GetUserData().pointer = index;
    return {index, slot.generation};
}

void BodyTable::remove(BodyId id) {
    BodySlot* slot = find(id);
    if (!slot) return;
    slot->body = nullptr;
    slot->shapes.clear();
    // Wraps from 0xFFFFFFFF to 1, skipping 0, which would make the next id of this slot read as
    // null.
    if (++slot->generation == 0) slot->generation = 1;
    free_.push_back(id.index);
}

BodySlot* BodyTable::find(BodyId id) {
    if (!id || id.index >= slots_.size()) return nullptr;
    BodySlot& slot = slots_[id.index];
    return slot.body && slot.generation == id.generation ? &slot : nullptr;
}

const BodySlot* BodyTable::find(BodyId id) const {
    return const_cast<BodyTable*>(this)->find(id);
}

std::uint32_t BodyTable::index_of(const b2Body& body) {
    return static_cast<std::uint32_t>(const_cast<b2Body&>(body).GetUserData().pointer);
}

// Does no check, so the body must still be in the table; after its removal this would give the
// slot's next generation.
BodyId BodyTable::id_of(const b2Body& body) const {
    std::uint32_t index = index_of(body);
    return {index, slots_[index].generation};
}

ContactSide BodyTable::side_of(const b2Fixture& fixture) const {
    const b2Body& body = *fixture.GetBody();
    const BodySlot& slot = slot_of(body);
    // The fixture's user data must already hold its index in the slot's shapes, as it is used
    // unchecked.
    auto shape_index = static_cast<std::uint32_t>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
    return {id_of(body), slot.user_key, slot.shapes[shape_index].shape_key, shape_index, fixture.IsSensor()};
}

// Both sides must agree: if a's mask includes b's category but b's mask is 0, they do not match.
bool filters_match(const b2Fixture& a, const b2Fixture& b) {
    const b2Filter& fa = a.GetFilterData();
    const b2Filter& fb = b.GetFilterData();
    return (fa.maskBits & fb.categoryBits) != 0 && (fa.categoryBits & fb.maskBits) != 0;
}

}  // namespace engine
