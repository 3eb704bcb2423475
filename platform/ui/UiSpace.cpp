/*
 * Computes where nested UI elements land on the art frame. A root space comes from frame() or
 * area(), child() is applied once per level going down, and pixel_rect() turns the last space into
 * whole pixels. Positions stay fractional until that final step, so rounding errors do not build
 * up through the levels.
 */
#include "platform/ui/UiSpace.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Nearest whole pixel, kept in a range where ints cannot overflow.
int round_edge(float v) {
    constexpr float limit = 1e7f;
    // Clamping comes first because casting a float beyond int's range is undefined. Halves round
    // upwards on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<int>(std::floor(std::clamp(v, -limit, limit) + 0.5f));
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

UiSpace UiSpace::frame(int width, int height) {
    UiSpace s;
    s.width = static_cast<float>(std::max(width, 0));
    s.height = static_cast<float>(std::max(height, 0));
    return s;
}

UiSpace UiSpace::area(const IntRect& rect) {
    UiSpace s = frame(rect.width, rect.height);
    s.left = static_cast<float>(rect.x);
    s.top = static_cast<float>(rect.y);
    return s;
}

UiSpace UiSpace::child(const UiLayout& layout, Vec2 local_scale) const {
    // The anchor points in this rectangle's units.
    const float anchor_left = left + layout.anchor_min.x * width;
    const float anchor_right = left + layout.anchor_max.x * width;
    const float anchor_top = top + layout.anchor_min.y * height;
    const float anchor_bottom = top + layout.anchor_max.y * height;

    UiSpace c;
    // In a parent 100 wide, anchors 0 and 1 with size -10 give width 90; a 0.5 pivot lies at 50,
    // so left is 5. An inset larger than the parent stops at zero width.
    c.width = std::max(anchor_right - anchor_left + layout.size.x, 0.0f);
    c.height = std::max(anchor_bottom - anchor_top + layout.size.y, 0.0f);
    const float pivot_x = anchor_left + layout.pivot.x * (anchor_right - anchor_left) + layout.offset.x;
    const float pivot_y = anchor_top + layout.pivot.y * (anchor_bottom - anchor_top) + layout.offset.y;
    c.left = pivot_x - layout.pivot.x * c.width;
    c.top = pivot_y - layout.pivot.y * c.height;

    // Scaling about the pivot: a point p of the child lands where
    // pivot + (p - pivot) * local_scale lands in this space.
    c.scale = scale * local_scale;
    // Keeps the pivot still: with pivot 50, local scale 2 and an unscaled parent, origin is -50,
    // so point 50 stays at 50 while 60 moves to 70.
    c.origin = origin + Vec2{pivot_x * (1 - local_scale.x), pivot_y * (1 - local_scale.y)} * scale;
    return c;
}

IntRect UiSpace::pixel_rect() const {
    if (!finite(origin) || !finite(scale) || !std::isfinite(left + width) || !std::isfinite(top + height)) return {};
    const float x0 = origin.x + left * scale.x, x1 = origin.x + (left + width) * scale.x;
    const float y0 = origin.y + top * scale.y, y1 = origin.y + (top + height) * scale.y;
    // A negative scale mirrors the element and swaps its edges, hence min and max. Sizes come from
    // rounded edges: spans 0 to 10.4 and 10.4 to 20.8 become 10 and 11 pixels wide, meeting at 10.
    const int l = round_edge(std::min(x0, x1)), r = round_edge(std::max(x0, x1));
    const int t = round_edge(std::min(y0, y1)), b = round_edge(std::max(y0, y1));
    return {l, t, r - l, b - t};
}

}  // namespace engine
