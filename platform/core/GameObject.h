#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/BehaviourType.h"
#include "platform/core/ObjectId.h"
#include "platform/math/Vec.h"

namespace engine {

class World;

// A scene object: a name, a tag, an active flag, a place in the hierarchy,
// a transform (position and scale; no rotation in pixel art) and the
// behaviours that live on it. Objects are made and destroyed through World.
class GameObject {
public:
    GameObject(World& world, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    ObjectId id() const { return id_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    // Active flag of this object alone, and whether it and all its
    // ancestors are active.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    bool destroyed() const { return destroyed_; }

    // Hierarchy; children keep the order in which they were added.
    GameObject* parent() const { return parent_; }
    void set_parent(GameObject* parent, bool keep_world_position = true);
    std::size_t child_count() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t sibling_index() const;
    GameObject* find_child(std::string_view name) const;

    // Transform.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    Vec2 local_scale() const { return local_scale_; }
    void set_local_scale(Vec2 s) { local_scale_ = s; }
    Vec3 world_position() const;
    void set_world_position(Vec3 p);
    Vec2 world_scale() const;

    // Behaviours.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // Calls `each` with every live behaviour on this object that is a T, in
    // the order they were added, without collecting them first.
    template <class T, class Each>
    void for_each(Each&& each) const {
        for (std::uint64_t slots = slots_of(BehaviourType::of<T>()); slots; slots &= slots - 1) {
            Behaviour* b = behaviours_[static_cast<std::size_t>(std::countr_zero(slots))].get();
            if (!b->destroyed()) each(*as<T>(b));
        }
        for (std::size_t i = slot_limit; i < behaviours_.size(); ++i)
            if (auto* t = dynamic_cast<T*>(behaviours_[i].get()); t && !behaviours_[i]->destroyed()) each(*t);
    }
    template <class T>
    T* get() const {
        for (std::uint64_t slots = slots_of(BehaviourType::of<T>()); slots; slots &= slots - 1) {
            Behaviour* b = behaviours_[static_cast<std::size_t>(std::countr_zero(slots))].get();
            if (!b->destroyed()) return as<T>(b);
        }
        T* found = nullptr;
        if (behaviours_.size() > slot_limit) for_each<T>([&](T& t) { found = found ? found : &t; });
        return found;
    }
    template <class T>
    std::vector<T*> get_all() const {
        std::vector<T*> out;
        for_each<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    // First T on this object or below it, depth first in child order.
    template <class T>
    T* get_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->get_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    void get_all_in_children(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        for (T* t : get_all<T>()) out.push_back(t);
        for (GameObject* c : children_) c->get_all_in_children<T>(out, include_inactive);
    }
    std::size_t behaviour_count() const { return behaviours_.size(); }
    Behaviour* behaviour(std::size_t index) const { return behaviours_[index].get(); }

private:
    friend class World;
    void attach(std::unique_ptr<Behaviour> behaviour);

    // Which of the first `slot_limit` behaviours are of a type, a bit each,
    // learnt on the type's first lookup on this object and kept as
    // behaviours are added; the rare object with more tests the rest.
    static constexpr std::size_t slot_limit = 64;
    struct TypeSlots {
        BehaviourType type;
        std::uint64_t slots;
    };
    std::uint64_t slots_of(BehaviourType type) const;
    template <class T>
    static T* as(Behaviour* b) {
        if constexpr (std::is_base_of_v<Behaviour, T>)
            return static_cast<T*>(b);
        else
            return dynamic_cast<T*>(b);  // a second base: found to be one already, so this cannot fail
    }
    void refresh_active_in_hierarchy(std::vector<GameObject*>& changed);

    World* world_;
    ObjectId id_;
    std::uint64_t creation_order_ = 0;  // set by the world: later objects have higher numbers
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // set when the world adds it to play
    bool destroyed_ = false;
    bool in_play_ = false;  // false while it is being built
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 local_position_;
    Vec2 local_scale_{1, 1};
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    mutable std::vector<TypeSlots> type_slots_;
};

// --- Ref<T> needs the complete types above.

inline ObjectHandle::ObjectHandle(const GameObject* object)
    : world_(object ? &object->world() : nullptr), id_(object ? object->id() : ObjectId{}) {}

template <class T>
Ref<T>::Ref(T* component) : owner_(component ? &component->game_object() : nullptr), component_(component) {}

template <class T>
T* Ref<T>::get() const {
    if (!component_ || !owner_.get() || component_->destroyed()) return nullptr;
    return component_;
}

// Shows or hides the object behind `handle`; nothing when it is gone.
inline void set_active(const ObjectHandle& handle, bool active) {
    if (GameObject* o = handle.get()) o->set_active(active);
}

}  // namespace engine
