/*
 * Lowers the music while this object is switched off, with holding_ pairing each lowering with a
 * single raise.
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
    // With no service holding_ stays false, so release() later raises nothing.
    if (!audio || holding_) return;
    audio->set_music_lowered(true);
    holding_ = true;
}

void AudioServiceObject::release() {
    AudioService* audio = world().services().audio;
    // An enable with no hold before it stops here, leaving the music's state alone.
    if (!audio || !holding_) return;
    holding_ = false;
    audio->set_music_lowered(false);
}

}  // namespace engine
