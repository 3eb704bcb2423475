/*
 * Connects the options controls to the stored preferences in both directions. Refresh copies the
 * stored values into the sliders and labels; the Set and Toggle methods go the other way, audio
 * through change() and vibration straight through the settings store. A missing service or control
 * is skipped, so the rest of the menu still works.
 */
#include "levels/OptionsMenu.h"

#include <optional>

#include "platform/core/World.h"
#include "platform/services/AudioService.h"
#include "platform/services/SwitchedVibration.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"

namespace game {
namespace {

void show_switch(const engine::Ref<engine::UiText>& label, bool on) {
    if (engine::UiText* text = label.get()) show_said(*text, on ? "switch.on" : "switch.off");
}

// Set without notifying, so showing a stored volume does not run the slider's change listeners.
void show_volume(const engine::Ref<engine::Slider>& slider, float volume) {
    if (engine::Slider* s = slider.get()) s->set_value_without_notify(volume);
}

// Changes the audio service's preferences (which stores them); the new ones.
template <class F>
std::optional<engine::AudioPreferences> change(engine::World& world, F edit) {
    // Edits a copy of the whole preference set and hands it back in one call, so the values edit
    // leaves alone keep their stored state. Without an audio service the result is empty and the
    // toggles leave their labels as they were.
    engine::AudioService* audio = world.services().audio;
    if (!audio) return std::nullopt;
    engine::AudioPreferences p = audio->preferences();
    edit(p);
    audio->set_preferences(p);
    return p;
}

}  // namespace

void OptionsMenu::Refresh() {
    if (engine::AudioService* audio = world().services().audio) {
        const engine::AudioPreferences& p = audio->preferences();
        show_volume(musicSlider, p.music_volume);
        show_volume(effectsSlider, p.effect_volume);
        show_switch(musicSwitchText, p.music_on);
        show_switch(effectsSwitchText, p.effects_on);
    }
    if (const engine::SettingsStore* settings = world().services().settings)
        show_switch(vibrationSwitchText, engine::read_vibration_on(*settings, &world().log()));
}

void OptionsMenu::SetMusicVolume(float volume) {
    change(world(), [&](engine::AudioPreferences& p) { p.music_volume = volume; });
}

void OptionsMenu::SetEffectsVolume(float volume) {
    change(world(), [&](engine::AudioPreferences& p) { p.effect_volume = volume; });
}

void OptionsMenu::ToggleMusic() {
    if (auto p = change(world(), [](engine::AudioPreferences& p) { p.music_on = !p.music_on; }))
        show_switch(musicSwitchText, p->music_on);
    click();
}

// The click comes after the change, so turning effects on is heard.
void OptionsMenu::ToggleEffects() {
    if (auto p = change(world(), [](engine::AudioPreferences& p) { p.effects_on = !p.effects_on; }))
        show_switch(effectsSwitchText, p->effects_on);
    click();
}

void OptionsMenu::ToggleVibration() {
    // Without a settings store the switch and its label stay as they are, but the click is still
    // asked for.
    if (engine::SettingsStore* settings = world().services().settings) {
        const bool on = !engine::read_vibration_on(*settings);
        engine::write_vibration_on(*settings, on);
        show_switch(vibrationSwitchText, on);
        // A buzz shows what "on" means.
        if (on)
            if (auto* vibration = world().services().vibration) vibration->vibrate();
    }
    click();
}

void OptionsMenu::click() {
    if (engine::AudioService* audio = world().services().audio) audio->play_sound_effect(audio->load_clip("button"));
}

}  // namespace game
