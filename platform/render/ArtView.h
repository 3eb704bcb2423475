#pragma once
#include <cmath>

#include "platform/math/Vec.h"

namespace engine {

// How the world maps onto the art-resolution frame being drawn: the camera's
// centre, the frame size in art pixels, and art pixels per world unit.
struct ArtView {
    Vec2 center;
    int width = 0, height = 0;
    float pixels_per_unit = 32;

    // World position to art pixels, origin top-left, y down.
    Vec2 to_art(Vec2 world) const {
        return {(world.x - center.x) * pixels_per_unit + width * 0.5f,
                height * 0.5f - (world.y - center.y) * pixels_per_unit};
    }
    // Art pixels to world position.
    Vec2 to_world(Vec2 art) const {
        return {center.x + (art.x - width * 0.5f) / pixels_per_unit,
                center.y + (height * 0.5f - art.y) / pixels_per_unit};
    }
    static int snap(float art) { return static_cast<int>(std::floor(art + 0.5f)); }
};

}  // namespace engine
