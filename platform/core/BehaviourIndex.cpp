/*
 * Keeps each searched type's entries sorted by object order and then slot, which lets insertion
 * and removal find their place by binary search. A new behaviour is offered to every existing
 * list, and the list's cast decides whether it joins.
 */
#include "platform/core/BehaviourIndex.h"

#include <algorithm>

namespace engine {
namespace {

bool before(const BehaviourIndex::Entry& e, std::uint64_t order, std::size_t slot) {
    return e.object_order < order || (e.object_order == order && e.slot < slot);
}

}  // namespace

void BehaviourIndex::List::consider(std::uint64_t order, std::size_t slot, Behaviour& b) {
    void* as = cast(&b);
    if (!as) return;
    // New objects come last, so this is nearly always the end.
    auto at = entries.end();
    // With entries (5, 0) and (7, 0), adding (5, 1) comes before the back, so the search stops at
    // (7, 0) and the entry goes between them.
    if (!entries.empty() && before({order, slot, nullptr, nullptr}, entries.back().object_order, entries.back().slot))
        at = std::partition_point(entries.begin(), entries.end(),
                                  [&](const Entry& e) { return before(e, order, slot); });
    entries.insert(at, Entry{order, slot, &b, as});
}

void BehaviourIndex::added(std::uint64_t object_order, std::size_t slot, Behaviour& behaviour) {
    for (auto& [key, list] : lists_) list.consider(object_order, slot, behaviour);
}

void BehaviourIndex::removed(std::uint64_t object_order) {
    for (auto& [key, list] : lists_) {
        auto& entries = list.entries;
        auto first = std::partition_point(entries.begin(), entries.end(),
                                          [&](const Entry& e) { return e.object_order < object_order; });
        // Sorting keeps one object's entries side by side, so the erase takes a single run, empty
        // if the object has none.
        auto last = std::find_if(first, entries.end(), [&](const Entry& e) { return e.object_order != object_order; });
        entries.erase(first, last);
    }
}

}  // namespace engine
