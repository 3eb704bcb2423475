#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/CameraView.h"
#include "platform/gfx/Image.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/ArtView.h"

namespace engine {

// Where the final frame goes: the display's pixels.
struct RenderTarget {
    Pixel* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // pixels per row
};

// An orthographic camera looking at the play field from in front (its
// object's x and y are the centre of the view). It draws the world at
// `art_width` × `art_height` pixels (its viewport's pixel size when those
// are 0), then the screen layers, then hands the frame to the post-render
// step on its object, or copies it into its viewport itself.
class Camera : public Behaviour, public CameraView {
public:
    float orthographic_size = 5;  // half the view height in world units
    Rect viewport{0, 0, 1, 1};    // fractions of the screen, from the bottom-left
    Color background = Color::black();
    int art_width = 0, art_height = 0;

    void on_enable() override;
    void on_disable() override;

    // The viewport in screen pixels (origin bottom-left).
    IntRect pixel_rect() const;
    // The size the world is drawn at this frame.
    int render_width() const;
    int render_height() const;
    ArtView art_view() const;

    Vec2 screen_to_world(Vec2 screen) const override;
    // Screen pixels (origin bottom-left) to art pixels (origin top-left).
    Vec2 screen_to_art(Vec2 screen) const;
    // And back: the screen point at the middle of art pixel (x, y).
    Vec2 art_to_screen(Vec2 art) const;
    Vec2 world_to_screen(Vec2 world) const { return art_to_screen(art_view().to_art(world)); }
};

// A camera's post-render step: gets the frame as drawn and the final target.
class PostRenderStep {
public:
    virtual ~PostRenderStep() = default;
    virtual void on_post_render(const Image& source, RenderTarget& destination) = 0;
};

}  // namespace engine
