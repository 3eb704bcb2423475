#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class UiImage;
}

namespace game {

// Scrolls the picture of a background image sideways. The offset follows
// unscaled time alone, so it keeps moving while the game is paused.
class Scrolling : public engine::Behaviour {
public:
    float scrollspeed = 0.1f;  // picture widths per second

    void start() override;
    void update() override;

private:
    engine::Ref<engine::UiImage> Scrollimage;
};

}  // namespace game
