#pragma once
#include "platform/math/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace engine {

// Repeats a sprite over a rectangle `size` world units large, centred on
// its object: backgrounds, lanes, lines.
class TiledSpriteRenderer : public WorldDrawable {
public:
    TiledSpriteRenderer() = default;
    TiledSpriteRenderer(Sprite s, Vec2 area, int order = 0) : sprite(s), size(area) { sorting_order = order; }

    Sprite sprite;
    Vec2 size{1, 1};
    Color color = Color::white();

    void draw(Image& target, const ArtView& view) override;
};

}  // namespace engine
