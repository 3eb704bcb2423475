#pragma once
#include "platform/gfx/Image.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace engine {

// A region of a picture placed in the world: `pixels_per_unit` art pixels
// make one world unit, and `pivot` (fractions of the region from its
// bottom-left corner) sits on the object's position. The picture belongs to
// the game's assets, which outlive every scene.
struct Sprite {
    const Image* image = nullptr;
    IntRect rect;  // an empty rect means the whole picture
    float pixels_per_unit = 32;
    Vec2 pivot{0.5f, 0.5f};

    Sprite() = default;
    Sprite(const Image* picture, float ppu = 32, Vec2 pivot_ = {0.5f, 0.5f})
        : image(picture), pixels_per_unit(ppu), pivot(pivot_) {}

    explicit operator bool() const { return image && !image->empty(); }
    IntRect region() const {
        if (!image) return {};
        if (rect.width <= 0 || rect.height <= 0) return {0, 0, image->width(), image->height()};
        return rect;
    }
    int width() const { return region().width; }
    int height() const { return region().height; }
    // Size in world units.
    Vec2 world_size() const { return {width() / pixels_per_unit, height() / pixels_per_unit}; }
};

}  // namespace engine
