#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/BehaviourType.h"

namespace engine {

// For each type the world is searched for, the behaviours of that type in
// scene order (objects in creation order, then each object's behaviours in
// the order they were added). A type's list is made on its first search and
// kept as behaviours are added and objects leave, so a search in the frame
// walks its list and asks each entry's object and behaviour two flags, with
// no type test.
class BehaviourIndex {
public:
    struct Entry {
        std::uint64_t object_order;  // the owner's place in creation order
        std::size_t slot;            // the behaviour's place on its owner
        Behaviour* behaviour;
        void* as_type;  // the behaviour as the searched type (a base may sit at another address)
    };

    // The behaviours that are a T, in scene order. On a type's first search
    // `each_behaviour` hands over every behaviour there is, in scene order,
    // to make its list.
    template <class T, class Visit>
    const std::vector<Entry>& of(Visit&& each_behaviour) {
        const BehaviourType type = BehaviourType::of<T>();
        auto [it, made] = lists_.try_emplace(type.key, List{type.cast, {}});
        if (made)
            each_behaviour([&list = it->second](std::uint64_t order, std::size_t slot, Behaviour& b) {
                list.consider(order, slot, b);
            });
        return it->second.entries;
    }

    // A behaviour came onto an object; every list of a type it is goes on
    // holding it in scene order.
    void added(std::uint64_t object_order, std::size_t slot, Behaviour& behaviour);
    // An object left the world; its behaviours leave every list.
    void removed(std::uint64_t object_order);

private:
    struct List {
        void* (*cast)(Behaviour*);
        std::vector<Entry> entries;
        void consider(std::uint64_t order, std::size_t slot, Behaviour& b);
    };
    std::unordered_map<const void*, List> lists_;
};

}  // namespace engine
