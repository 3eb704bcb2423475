#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

// Sits on a tutorial panel. The level loader pauses the game as it shows
// the panel, which stops time every time it shows; the first time, this
// also switches the audio object off. Taps do not reach the lanes while the
// panel is up: the panel is one of the play gate's blockers (PlayGate).
// The panel's close control calls unlock().
class TutorialManager : public engine::Behaviour {
public:
    engine::ObjectHandle tutpanel;          // the panel unlock() hides
    engine::ObjectHandle Audiomanager;      // the audio service's object, off while the tutorial starts
    engine::Ref<engine::Animator> imganim;  // the scene transition; "SceneTout" clears it

    // Lets the game run again: time, the transition cleared, the panel
    // hidden (so play comes back unless something else still blocks it).
    // It raises no un-pause hook.
    void unlock();

    void start() override;

    static constexpr const char* Scene_outpara = "SceneTout";
};

}  // namespace game
