/*
 * Silences the audio service while this object is switched off, by clearing both switches in its
 * preferences and remembering what they were. Enabling or destroying the object puts them back.
 */
#include "platform/services/AudioServiceObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/AudioService.h"

namespace engine {

void AudioServiceObject::on_enable() {
    release();
}
// Leaving the scene is no switching off.
void AudioServiceObject::on_disable() {
    if (!game_object().destroyed()) hold();
}
void AudioServiceObject::on_destroy() {
    release();
}

void AudioServiceObject::hold() {
    AudioService* audio = world().services().audio;
    // Holding twice would record the cleared switches as the player's own.
    if (!audio || holding_) return;
    AudioPreferences prefs = audio->preferences();
    music_was_on_ = prefs.music_on;
    effects_were_on_ = prefs.effects_on;
    prefs.music_on = prefs.effects_on = false;
    audio->set_preferences(prefs);
    holding_ = true;
}

void AudioServiceObject::release() {
    AudioService* audio = world().services().audio;
    if (!audio || !holding_) return;
    holding_ = false;
    // Read afresh rather than saved in hold(), so a volume changed during the silence survives.
    AudioPreferences prefs = audio->preferences();
    prefs.music_on = music_was_on_;
    prefs.effects_on = effects_were_on_;
    audio->set_preferences(prefs);
}

}  // namespace engine
