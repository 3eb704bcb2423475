#pragma once
#include "platform/render/Sprite.h"
#include "platform/ui/UiGraphic.h"

namespace engine {

// A picture in a UI rectangle: the sprite stretched over the rectangle, or
// at its own pixel size centred in it; a plain rectangle of `color` when it
// has no sprite. The sprite is tinted by `color`.
class UiImage : public UiGraphic {
public:
    UiImage() = default;
    explicit UiImage(Color fill) { color = fill; }
    explicit UiImage(Sprite picture, Color tint = Color::white()) : sprite(picture) { color = tint; }

    Sprite sprite;
    bool native_size = false;
    // The part shown, from the left: 0.25 shows the left quarter, as a
    // slider fill or a bar does. The picture is cut, not squeezed.
    float fill_amount = 1;
    // Shifts the picture by fractions of its size, wrapping around, so an
    // image can scroll its texture.
    Vec2 uv_offset;

    // Where the picture goes inside `rect` before the fill cuts it.
    IntRect picture_rect(const UiDrawArgs& args) const;
    void draw_ui(Image& target, const UiDrawArgs& args) const override;
    IntRect drawn_rect(const UiDrawArgs& args) const override { return picture_rect(args); }
};

}  // namespace engine
