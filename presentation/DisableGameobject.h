#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class UiImage;
}

namespace game {

// An image that can stop drawing itself (from a button or an animation
// event); its object stays active.
class DisableGameobject : public engine::Behaviour {
public:
    void Disable();

    void start() override;

private:
    engine::Ref<engine::UiImage> thisimg;
};

}  // namespace game
