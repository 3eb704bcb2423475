#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class Slider;
class UiText;
}  // namespace engine

namespace game {

// The options menu's controls: music and effects volumes, music and effects
// on or off, and vibration on or off. The volumes and switches are the audio
// service's stored preferences; vibration is a switch of the settings store.
// Every change is kept at once. Each time the menu opens it shows what is
// stored.
class OptionsMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> musicSlider, effectsSlider;
    // The switches' labels, "On" or "Off".
    engine::Ref<engine::UiText> musicSwitchText, effectsSwitchText, vibrationSwitchText;

    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    void ToggleMusic();
    void ToggleEffects();
    void ToggleVibration();
    // Shows the stored volumes and switches.
    void Refresh();

    void on_enable() override { Refresh(); }

private:
    void click();
};

}  // namespace game
