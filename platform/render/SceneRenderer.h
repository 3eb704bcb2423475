#pragma once
#include "platform/core/CameraView.h"
#include "platform/gfx/Image.h"
#include "platform/render/Camera.h"

namespace engine {

// The one drawing path: the main camera draws the play field and the
// screen layers at art resolution, and its post-render step (or a plain
// stretch) fills the display's frame. Windowed and headless runs differ
// only in where `target` points.
class SceneRenderer : public FrameRenderer {
public:
    void set_target(RenderTarget target) { target_ = target; }
    const RenderTarget& target() const { return target_; }
    void render(World& world) override;

    // The last frame at art resolution.
    const Image& art() const { return art_; }

private:
    RenderTarget target_;
    Image art_;
};

// Fills `destination` black and stretches `source` into `rect` (screen
// pixels, origin bottom-left), nearest pixel.
void stretch_into(const Image& source, RenderTarget& destination, IntRect rect);

}  // namespace engine
