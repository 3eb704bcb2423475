#pragma once
#include "platform/math/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's position and scale, tinted by `color`.
class SpriteRenderer : public WorldDrawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s, int order = 0) : sprite(s) { sorting_order = order; }

    Sprite sprite;
    Color color = Color::white();
    bool flip_x = false;

    void draw(Image& target, const ArtView& view) override;
    // Where the sprite lands in the art frame (empty when it has none).
    IntRect art_rect(const ArtView& view) const;
};

// Draws `region` of `source` stretched to `width` × `height` at (x, y),
// nearest pixel, tinted and blended; clipped to the target.
void blit_scaled(Image& target, const Image& source, IntRect region, int x, int y, int width, int height, Color tint,
                 bool flip_x);

}  // namespace engine
