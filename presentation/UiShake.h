#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Vec.h"

namespace game {

// Shakes a UI object from side to side, a whole art pixel at a time, for a
// moment of real time (so it shakes on a frozen screen too), then puts it
// back where it was: "no" said by a button that cannot be pressed.
class UiShake : public engine::Behaviour {
public:
    static constexpr double seconds = 0.36;
    static constexpr double step_seconds = 0.045;

    void shake();
    bool shaking() const { return left_ > 0; }

    void update() override;
    void on_disable() override;

private:
    void settle();

    double left_ = 0;
    engine::Vec2 rest_;
};

}  // namespace game
