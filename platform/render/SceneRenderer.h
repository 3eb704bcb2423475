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

    // With this on (window runs), a frame whose art equals the last one
    // copied up into the same target is not copied up again, and
    // copied_up() says there is nothing new to show. Drawing the art
    // is cheap; the copy up to the screen and showing it are not.
    void set_skip_unchanged(bool skip) { skip_unchanged_ = skip; }
    // The next frame is copied up whatever it holds (the target lost it).
    void invalidate() { forced_ = true; }
    // Whether the last render() copied a frame into the target (to be shown).
    bool copied_up() const { return copied_up_; }
    // Whether that frame differed from what the target held before: false
    // for a frame copied up again only because of invalidate().
    bool picture_changed() const { return picture_changed_; }

private:
    bool same_as_sent(IntRect viewport) const;
    void sent(IntRect viewport);

    RenderTarget target_;
    Image art_;
    bool skip_unchanged_ = false;
    bool forced_ = false;
    bool copied_up_ = false;
    bool picture_changed_ = false;
    // What the target holds now.
    Image sent_art_;
    RenderTarget sent_target_;
    IntRect sent_viewport_;
    bool sent_valid_ = false;
};

// Fills `destination` black and stretches `source` into `rect` (screen
// pixels, origin bottom-left), nearest pixel.
void stretch_into(const Image& source, RenderTarget& destination, IntRect rect);

}  // namespace engine
