#pragma once
#include "platform/math/Vec.h"

namespace engine {

// Points of a parent rectangle as fractions from its top-left corner.
namespace ui_anchor {
inline constexpr Vec2 top_left{0, 0};
inline constexpr Vec2 top{0.5f, 0};
inline constexpr Vec2 top_right{1, 0};
inline constexpr Vec2 left{0, 0.5f};
inline constexpr Vec2 centre{0.5f, 0.5f};
inline constexpr Vec2 right{1, 0.5f};
inline constexpr Vec2 bottom_left{0, 1};
inline constexpr Vec2 bottom{0.5f, 1};
inline constexpr Vec2 bottom_right{1, 1};
}  // namespace ui_anchor

// How a UI element sits in its parent's rectangle, in art pixels, y down.
// The anchors pick two points of the parent (fractions from its top-left);
// when they differ the element stretches between them and `size` is added
// to the stretched size. `pivot` (fractions of the element from its
// top-left) is the point placed at the anchor, moved by `offset`, and the
// point the element scales about.
struct UiLayout {
    Vec2 anchor_min{0, 0};
    Vec2 anchor_max{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size;

    // The whole parent, less `inset` pixels on every side.
    static constexpr UiLayout fill(float inset = 0) {
        UiLayout l;
        l.size = {-2 * inset, -2 * inset};
        return l;
    }
    // `size` pixels with the element's own `anchor` point on the parent's
    // `anchor` point, moved by `offset`: at(top_right, {-2, 2}, {9, 9}) is a
    // 9 × 9 box 2 pixels in from the parent's top-right corner.
    static constexpr UiLayout at(Vec2 anchor, Vec2 offset, Vec2 size) {
        UiLayout l;
        l.anchor_min = l.anchor_max = l.pivot = anchor;
        l.offset = offset;
        l.size = size;
        return l;
    }
    static constexpr UiLayout centred(Vec2 size, Vec2 offset = {}) { return at(ui_anchor::centre, offset, size); }
};

}  // namespace engine
