#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/EventHook.h"
#include "platform/core/GameObject.h"
#include "presentation/PanelFadeOut.h"

namespace engine {
class InteractionGroup;
}

namespace game {

// A panel that comes in instead of popping up: each time it is shown it
// fades in over `seconds` of real time (so it comes in on a paused screen
// too), through an interaction group of its own. Nothing moves, so its
// buttons are where they will stay and answer from the first frame; a tap
// or a key while it fades shows it whole at once. Hidden, it is gone at
// once but leaves its picture fading out (PanelFadeOut) the same way.
class PanelFadeIn : public engine::Behaviour {
public:
    static constexpr double seconds = 0.2;
    // Real seconds it stays unseen before it fades in, so what led to it
    // (the last combo counted) is seen first. Its buttons answer meanwhile,
    // and a tap or a key shows it whole at once.
    double hold_seconds = 0;

    engine::Ref<engine::InteractionGroup> group;  // its own: other groups on the panel stay theirs

    bool fading() const { return held_ > 0 || left_ > 0; }
    // Its picture is still fading out after it was hidden.
    bool going() const;
    // It began or ended going: whoever asks going() asks again.
    engine::EventHook going_changed;

    void on_enable() override;
    void update() override;
    void on_disable() override;

private:
    void settle();
    void go();
    double held_ = 0, left_ = 0;
    engine::Ref<PanelFadeOut> going_;
};

// Gives `panel` its fade and the group the fade works through.
PanelFadeIn& add_fade_in(engine::GameObject& panel);

}  // namespace game
