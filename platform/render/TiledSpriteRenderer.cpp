/*
 * Fills a rectangle centred on the object with copies of the sprite's region, row by row from the
 * top left. Tiles keep the region's own pixel size; the sprite's pixels_per_unit, its pivot and
 * the object's scale play no part.
 */
#include "platform/render/TiledSpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/gfx/Draw.h"

namespace engine {

void TiledSpriteRenderer::draw(Image& target, const ArtView& view) {
    if (!sprite || color.a <= 0) return;
    const IntRect region = sprite.region();
    const Vec2 at = view.to_art(game_object().world_position().xy());
    const int w = static_cast<int>(std::lround(size.x * view.pixels_per_unit));
    const int h = static_cast<int>(std::lround(size.y * view.pixels_per_unit));
    const int left = ArtView::snap(at.x - w * 0.5f);
    const int top = ArtView::snap(at.y - h * 0.5f);
    // Tiles are cut at the far edges, so a narrow area shows part of a tile.
    for (int y = 0; y < h; y += region.height)
        for (int x = 0; x < w; x += region.width) {
            // With an area 40 wide and a region 16 wide, the tiles are 16, 16 and 8 pixels.
            IntRect part{region.x, region.y, std::min(region.width, w - x), std::min(region.height, h - y)};
            blit(target, *sprite.image, part, left + x, top + y, color);
        }
}

}  // namespace engine
