#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// Lets animation events and scene wiring switch its own object off and on.
class DisablebyAnimation : public engine::Behaviour {
public:
    void DisableAttachedGameobject();
    void EnableAttachedGameobject();
};

}  // namespace game
