#pragma once
#include "platform/math/Vec.h"

namespace engine {

class World;

// The main camera as the world sees it: enough to turn a touch into a place
// in the play field.
class CameraView {
public:
    virtual ~CameraView() = default;
    // Screen pixels (origin bottom-left) to world units.
    virtual Vec2 screen_to_world(Vec2 screen) const = 0;
};

// Draws a frame: the scene, the screen-space UI, then the camera's
// post-render step into the display.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void render(World& world) = 0;
};

}  // namespace engine
