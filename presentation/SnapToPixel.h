#pragma once
#include "platform/core/Behaviour.h"

namespace game {

class PixelCamera;

// Keeps the camera on the art-pixel grid: after every frame's updates the
// camera's object takes this object's position rounded towards zero to a
// whole art pixel.
class SnapToPixel : public engine::Behaviour {
public:
    void start() override;
    void late_update() override;

private:
    PixelCamera* cam = nullptr;
    float d = 0;
};

}  // namespace game
