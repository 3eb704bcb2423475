#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

// Sits on a tutorial panel. The level loader pauses the game as it shows
// the panel, which stops time every time it shows; the first time, this
// also switches the audio object off and keeps taps from the lanes. The
// panel's close control calls unlock().
class TutorialManager : public engine::Behaviour {
public:
    engine::ObjectHandle tutpanel;          // the panel unlock() hides
    engine::ObjectHandle Audiomanager;      // the audio service's object, off while the tutorial starts
    engine::Ref<engine::Animator> imganim;  // the scene transition; "SceneTout" clears it

    // Lets the game run again: time, the transition cleared, the panel
    // hidden, input on. It raises no un-pause hook.
    void unlock();

    void start() override;

    static constexpr const char* Scene_outpara = "SceneTout";
};

}  // namespace game
