#pragma once
#include "platform/core/Behaviour.h"
#include "platform/gfx/Image.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace engine {

class PixelFont;

// What a canvas hands a UI element when it draws it.
struct UiDrawArgs {
    IntRect rect;                     // the element's rectangle in art pixels
    Vec2 scale{1, 1};                 // the element's scale including its ancestors'
    float alpha = 1;                  // the product of the interaction groups above it
    const PixelFont* font = nullptr;  // the canvas's font
};

// A UI element that draws something in its rectangle: an image or a text.
// Disabling the behaviour hides it; the object stays active.
class UiGraphic : public Behaviour {
public:
    Color color = Color::white();
    // Whether touches on it count as touching the UI (and stop there).
    bool raycast_target = true;

    virtual void draw_ui(Image& target, const UiDrawArgs& args) const = 0;
    // The part of the frame drawing with `args` would cover (empty when it
    // draws nothing), for checks that nothing runs off its panel.
    virtual IntRect drawn_rect(const UiDrawArgs& args) const { return args.rect; }

    // The tint a button or slider puts on its graphic for its state,
    // multiplied into `color` when drawing.
    void set_state_tint(Color tint) { state_tint_ = tint; }
    Color state_tint() const { return state_tint_; }

protected:
    // `color`, the state tint and the groups' alpha together.
    Color draw_color(float alpha) const {
        Color c = color * state_tint_;
        c.a *= alpha;
        return c;
    }

private:
    Color state_tint_ = Color::white();
};

}  // namespace engine
