/*
 * Places a sprite in the art frame and draws it there. art_rect() turns position, scale and pivot
 * into whole art pixels, and draw() uses the plain blit when that size equals the region's own, or
 * blit_scaled() otherwise.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/gfx/Draw.h"

namespace engine {

IntRect SpriteRenderer::art_rect(const ArtView& view) const {
    if (!sprite) return {};
    const GameObject& o = game_object();
    const Vec2 scale = o.world_scale();
    const IntRect region = sprite.region();
    // Art pixels per sprite pixel: a region 16 wide at 32 per unit, in a view of 64 per unit,
    // comes out 32 wide at scale 1.
    const float k = view.pixels_per_unit / sprite.pixels_per_unit;
    const int w = static_cast<int>(std::lround(region.width * k * std::abs(scale.x)));
    const int h = static_cast<int>(std::lround(region.height * k * std::abs(scale.y)));
    if (w <= 0 || h <= 0) return {};
    const Vec2 at = view.to_art(o.world_position().xy());
    // The pivot counts up from the bottom while art y runs down, hence 1 - pivot.y: a pivot y of 0
    // puts the bottom edge on the object's position.
    return {ArtView::snap(at.x - sprite.pivot.x * w), ArtView::snap(at.y - (1 - sprite.pivot.y) * h), w, h};
}

void SpriteRenderer::draw(Image& target, const ArtView& view) {
    if (!sprite || color.a <= 0) return;
    const IntRect place = art_rect(view);
    if (place.width <= 0 || place.height <= 0) return;
    const IntRect region = sprite.region();
    // A negative x scale mirrors the sprite, and together with flip_x the two cancel out. A
    // negative y scale only counts by its size.
    const bool flip = flip_x != (game_object().world_scale().x < 0);
    if (place.width == region.width && place.height == region.height)
        blit(target, *sprite.image, region, place.x, place.y, color, flip);
    else
        blit_scaled(target, *sprite.image, region, place.x, place.y, place.width, place.height, color, flip);
}

void blit_scaled(Image& target, const Image& source, IntRect region, int x, int y, int width, int height, Color tint,
                 bool flip_x) {
    if (width <= 0 || height <= 0 || region.width <= 0 || region.height <= 0) return;
    // Only the loop bounds are clipped; sampling still measures from x and y, so a sprite partly
    // off the frame keeps its proportions.
    const int x0 = std::max(x, 0), x1 = std::min(x + width, target.width());
    const int y0 = std::max(y, 0), y1 = std::min(y + height, target.height());
    for (int ty = y0; ty < y1; ++ty) {
        const int sy = region.y + (ty - y) * region.height / height;
        for (int tx = x0; tx < x1; ++tx) {
            int u = (tx - x) * region.width / width;
            if (flip_x) u = region.width - 1 - u;
            Pixel p = source.at(region.x + u, sy);
            if (alpha_of(p) == 0) continue;
            draw_point(target, tx, ty, to_color(p) * tint);
        }
    }
}

}  // namespace engine
