#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/ui/UiLayout.h"

namespace engine {

// Where a UI element lies: its rectangle in its own layout units (art
// pixels before any scaling), and how those units map to art pixels once
// the element's scale and its ancestors' scales apply.
struct UiSpace {
    float left = 0, top = 0, width = 0, height = 0;  // layout rectangle
    Vec2 origin{0, 0};                               // art position of layout point (0, 0)
    Vec2 scale{1, 1};                                // art pixels per layout unit

    // The art frame itself: width × height pixels, unscaled.
    static UiSpace frame(int width, int height);
    // A part of the art frame, unscaled.
    static UiSpace area(const IntRect& rect);

    // A child laid out by `layout` in this rectangle and scaled by
    // `local_scale` about its pivot.
    UiSpace child(const UiLayout& layout, Vec2 local_scale) const;

    // The rectangle in whole art pixels (x, y of the top-left corner); edges
    // round to the nearest pixel so neighbours tile without gaps.
    IntRect pixel_rect() const;
};

// Whether an art position (origin top-left, y down) lies inside `rect`.
constexpr bool contains(const IntRect& rect, Vec2 art) {
    return art.x >= static_cast<float>(rect.x) && art.y >= static_cast<float>(rect.y) &&
           art.x < static_cast<float>(rect.x + rect.width) && art.y < static_cast<float>(rect.y + rect.height);
}

}  // namespace engine
