#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class UiImage;
}

namespace game {

// Scrolls the picture of a background image sideways by unscaled time, so
// it keeps moving while the game is paused. Switched off, it stands still,
// and it moves on from there when switched on again.
class Scrolling : public engine::Behaviour {
public:
    float scrollspeed = 0.1f;  // picture widths per second

    void start() override;
    void update() override;

private:
    engine::Ref<engine::UiImage> Scrollimage;
    double offset_ = 0;  // in picture widths, 0..1
};

}  // namespace game
