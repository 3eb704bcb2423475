#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class InteractionGroup;
}

namespace game {

// A panel that comes in instead of popping up: each time it is shown it
// fades in over `seconds` of real time (so it comes in on a paused screen
// too), through an interaction group of its own. Nothing moves, so its
// buttons are where they will stay and answer from the first frame; a tap
// or a key while it fades shows it whole at once.
class PanelFadeIn : public engine::Behaviour {
public:
    static constexpr double seconds = 0.2;

    engine::Ref<engine::InteractionGroup> group;  // its own: other groups on the panel stay theirs

    bool fading() const { return left_ > 0; }

    void on_enable() override;
    void update() override;
    void on_disable() override;

private:
    void settle();
    double left_ = 0;
};

// Gives `panel` its fade and the group the fade works through.
PanelFadeIn& add_fade_in(engine::GameObject& panel);

}  // namespace game
