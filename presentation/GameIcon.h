#pragma once
#include "platform/gfx/Image.h"
#include "platform/render/Sprite.h"

namespace game {

// The game's icon, 16 art pixels square: a rounded tile of the lanes' night
// blue with a lighter rim, a red and a blue bottle standing on it. The
// desktop's icon files and the window's own icon are both this picture.
engine::Image game_icon(const engine::Sprite& red_bottle, const engine::Sprite& blue_bottle);

// `art` copied up by a whole number, as the icon files and the window show it.
engine::Image scaled_up(const engine::Image& art, int factor);

}  // namespace game
