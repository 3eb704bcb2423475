#pragma once
#include <functional>

#include "platform/gfx/Image.h"
#include "platform/render/Drawable.h"

namespace engine {
class GameObject;
}

namespace game {

// What a closed panel leaves on the screen for a moment: its last look,
// fading away over `seconds` of real time in the panel's own layer. The
// panel itself is gone at once (its buttons take no more taps); a tap or a
// key on a later frame takes the picture away at once too.
class PanelFadeOut : public engine::ScreenLayer {
public:
    static constexpr double seconds = 0.2;

    engine::Image look;
    std::function<void()> gone;  // once, when the picture has gone

    bool fading() const { return left_ > 0; }

    void awake() override;
    void update() override;
    void draw_screen(engine::Image& target) override;
    void on_destroy() override;
    // Takes the picture away now.
    void finish();

private:
    double left_ = seconds;
    std::uint64_t born_frame_ = 0;
};

// Leaves the look of `panel`, which has just been hidden, fading away; none
// when it is not on a canvas (or is being destroyed).
PanelFadeOut* fade_out(const engine::GameObject& panel);

}  // namespace game
