#pragma once

namespace engine {

// An axis-aligned rectangle: a corner and a size. Viewports count from the
// lower-left corner of the screen; art-pixel rectangles (IntRect) from the
// top-left corner of the picture, y down.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr bool contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const IntRect&) const = default;
};

}  // namespace engine
