#pragma once
#include "platform/core/Behaviour.h"

namespace engine {

class GameObject;

// A switch on a panel for everything below it. With `interactable` false
// every button and slider below ignores input and shows its disabled tint
// but stays visible; with `blocks_input` false touches pass through the
// panel's elements to whatever lies under them; `alpha` fades them all.
// Nested groups combine: all must accept, and the alphas multiply. A
// disabled group has no effect.
class InteractionGroup : public Behaviour {
public:
    InteractionGroup() = default;
    explicit InteractionGroup(bool accepts_input) : interactable(accepts_input) {}

    bool interactable = true;
    bool blocks_input = true;
    float alpha = 1;
};

// Whether every enabled group on `object` and above it accepts input.
bool groups_allow_input(const GameObject& object);

}  // namespace engine
