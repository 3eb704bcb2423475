#pragma once
#include "platform/core/Behaviour.h"

namespace engine {

// A type behaviours are looked up by, as a value: a key that tells types
// apart with no name compare, and the one type test, done where a
// lookup's list is made or a new behaviour joins it.
struct BehaviourType {
    const void* key;
    void* (*cast)(Behaviour*);  // the behaviour as this type, or null

    template <class T>
    static BehaviourType of() {
        return {&key_of<T>, [](Behaviour* b) -> void* { return dynamic_cast<T*>(b); }};
    }

private:
    template <class T>
    static constexpr char key_of = 0;
};

}  // namespace engine
