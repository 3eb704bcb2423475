#pragma once
#include "platform/core/ObjectId.h"

namespace engine {

class World;
class GameObject;

// A reference to a scene object that reads as empty once the object is
// destroyed (after the end of the frame in which it was destroyed).
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(const GameObject* object);  // NOLINT: implicit on purpose, like a pointer

    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    bool operator==(const ObjectHandle& o) const { return id_ == o.id_ && world_ == o.world_; }

private:
    World* world_ = nullptr;
    ObjectId id_;
};

// A reference to a component (any class living on a scene object), empty
// once the component or its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT: implicit on purpose, like a pointer
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    ObjectHandle owner_;
    T* component_ = nullptr;
};

}  // namespace engine
