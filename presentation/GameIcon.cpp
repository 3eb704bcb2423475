/*
 * The icon is painted from back to front into a small image, then enlarged without blending.
 */
#include "presentation/GameIcon.h"

#include "platform/gfx/Draw.h"

namespace game {

engine::Image game_icon(const engine::Sprite& red_bottle, const engine::Sprite& blue_bottle) {
    constexpr int side = 16;
    engine::Image art(side, side);
    const engine::Color rim = engine::Color::from_rgba8(0x3a, 0x4a, 0x8a);
    const engine::Color tile = engine::Color::from_rgba8(0x1c, 0x22, 0x48);
    // The two rim rectangles, 14 by 16 and 16 by 14, both miss the four corner pixels, which
    // rounds the tile. The fill after them leaves a rim one pixel wide.
    engine::fill_rect(art, {1, 0, side - 2, side}, rim);
    engine::fill_rect(art, {0, 1, side, side - 2}, rim);
    engine::fill_rect(art, {1, 1, side - 2, side - 2}, tile);
    if (red_bottle) engine::blit(art, *red_bottle.image, red_bottle.region(), 2, 3);
    if (blue_bottle) engine::blit(art, *blue_bottle.image, blue_bottle.region(), 8, 2);
    return art;
}

engine::Image scaled_up(const engine::Image& art, int factor) {
    engine::Image out(art.width() * factor, art.height() * factor);
    // Integer division repeats each pixel: at factor 3, columns 0 to 2 all read art column 0.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set(x, y, art.at(x / factor, y / factor));
    return out;
}

}  // namespace game
