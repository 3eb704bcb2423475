#pragma once
#include "platform/gfx/Image.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace engine {

// Drawing onto an image in whole pixels. Coordinates are pixels from the
// top-left corner, y down; rectangles are x, y of their top-left corner
// and a size. Everything is clipped to the target, so any position is safe.

// Sets every pixel to `colour`, alpha included (no blending).
void clear(Image& target, Color colour);

// Fills `rect`, blending `colour` over what is there.
void fill_rect(Image& target, IntRect rect, Color colour);

// Blends `colour` over one pixel.
void draw_point(Image& target, int x, int y, Color colour);

// Draws the `source_rect` part of `source` with its top-left corner at
// (x, y), blending over the target. `tint` multiplies every source pixel,
// alpha included; `flip_x` mirrors the part left to right. A source rect
// reaching outside `source` is cut to it.
void blit(Image& target, const Image& source, IntRect source_rect, int x, int y, Color tint = Color::white(),
          bool flip_x = false);

// The whole of `source`.
void blit(Image& target, const Image& source, int x, int y, Color tint = Color::white(), bool flip_x = false);

}  // namespace engine
