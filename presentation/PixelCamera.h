#pragma once
#include "platform/render/Camera.h"

namespace game {

// Sizes the game camera so that one world unit is `pixelsPerUnit` art pixels
// and the art is `referenceHeight` pixels high, at the largest whole-number
// scale that fits the screen height; the viewport covers exactly that area
// and the bars take the rest. After rendering, the art-resolution frame is
// copied up with every art pixel an exact square of screen pixels.
//
// With `minimumWidth` set, the art is never narrower than that: on a screen
// too narrow for it at the height's scale (a tall phone), the scale is the
// largest that keeps that width, and the art grows taller than
// `referenceHeight` to fill the screen, so the field keeps its size and the
// screen layers reach the screen's edges. So does a screen of one scale that
// is taller than the minimum width's art (a page's canvas, which holds the
// art of its screen).
class PixelCamera : public engine::Behaviour, public engine::PostRenderStep {
public:
    int referenceHeight = 180;
    int pixelsPerUnit = 32;
    int minimumWidth = 0;

    // The whole-number scale this camera takes on a screen of w x h pixels.
    static int scale_for(int screen_w, int screen_h, int reference_height, int minimum_width);

    void awake() override;
    void update() override;
    void on_post_render(const engine::Image& source, engine::RenderTarget& destination) override;

    int render_width() const { return renderWidth; }
    int render_height() const { return renderHeight; }
    int actual_width() const { return actualWidth; }
    int actual_height() const { return actualHeight; }
    int scale() const { return scale_; }

private:
    bool fills_height(int screen_w, int screen_h) const;

    int renderWidth = 0;
    int renderHeight = 0;
    int actualWidth = 0;
    int actualHeight = 0;
    int scale_ = 0;
    bool warned_small_screen_ = false;
    engine::Camera* cam = nullptr;
};

}  // namespace game
