/*
 * Holds an object's behaviours, its place in the hierarchy and its transform. Type lookups are
 * answered from cached bit masks that attach keeps current. Activity and parent changes are stored
 * here first and then reported to the world. World position and scale are worked out from the
 * ancestors on each call, so moving a parent needs no update below it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, ObjectId id, std::string name) : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.object_ = this;
    const std::size_t slot = behaviours_.size();
    behaviours_.push_back(std::move(behaviour));
    if (slot < slot_limit)
        for (TypeSlots& t : type_slots_)
            if (t.type.cast(&b)) t.slots |= std::uint64_t{1} << slot;
    // The masks are already up to date here, so a type lookup made while the world handles the new
    // behaviour finds it.
    world_->behaviour_attached(b);
}

std::uint64_t GameObject::slots_of(BehaviourType type) const {
    for (const TypeSlots& t : type_slots_)
        if (t.type.key == type.key) return t.slots;
    std::uint64_t slots = 0;
    for (std::size_t i = 0; i < behaviours_.size() && i < slot_limit; ++i)
        if (type.cast(behaviours_[i].get())) slots |= std::uint64_t{1} << i;
    // A mask of 0 is stored too, so a type this object lacks is not tested again.
    type_slots_.push_back({type, slots});
    return slots;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    world_->hierarchy_changed(*this);
}

void GameObject::refresh_active_in_hierarchy(std::vector<GameObject*>& changed) {
    bool now = !destroyed_ && active_self_ && (!parent_ || parent_->active_in_hierarchy_);
    if (now == active_in_hierarchy_) return;  // nothing below can change either
    // Children read this flag, so it is set before they are visited; `changed` therefore lists
    // parents ahead of their children.
    active_in_hierarchy_ = now;
    changed.push_back(this);
    for (GameObject* c : children_) c->refresh_active_in_hierarchy(changed);
}

void GameObject::set_parent(GameObject* parent, bool keep_world_position) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    // Read under the old parent, before the links change. Only the position is kept: the local
    // scale stays, so the world scale can differ afterwards.
    Vec3 world = world_position();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world_position) set_world_position(world);
    world_->hierarchy_changed(*this);
}

std::size_t GameObject::sibling_index() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<std::size_t>(it - parent_->children_.begin());
}

GameObject* GameObject::find_child(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Vec2 GameObject::world_scale() const {
    Vec2 s = local_scale_;
    for (const GameObject* p = parent_; p; p = p->parent_) s = s * p->local_scale_;
    return s;
}

Vec3 GameObject::world_position() const {
    if (!parent_) return local_position_;
    Vec3 pw = parent_->world_position();
    Vec2 ps = parent_->world_scale();
    return {pw.x + local_position_.x * ps.x, pw.y + local_position_.y * ps.y, pw.z + local_position_.z};
}

void GameObject::set_world_position(Vec3 p) {
    if (!parent_) {
        local_position_ = p;
        return;
    }
    Vec3 pw = parent_->world_position();
    Vec2 ps = parent_->world_scale();
    // Undoes world_position: with the parent at x 10 and scale 2, world x 16 gives local 3. A zero
    // scale cannot be divided out, so that axis becomes 0.
    local_position_ = {ps.x != 0 ? (p.x - pw.x) / ps.x : 0, ps.y != 0 ? (p.y - pw.y) / ps.y : 0, p.z - pw.z};
}

}  // namespace engine
