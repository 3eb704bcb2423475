#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

// Passes an animation event on as the "ThrowParent" trigger of another
// animator (a bottle's hop handed up to the thrower's animation).
class BottleJumo : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> bottleAnimcontroller;

    void BottlejumpAnimtrigger();
};

}  // namespace game
