/*
 * Climbs from an object to its root, stopping at the first enabled group that refuses input.
 */
#include "platform/ui/InteractionGroup.h"

#include "platform/core/GameObject.h"

namespace engine {

bool groups_allow_input(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const InteractionGroup* g : o->get_all<InteractionGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine
