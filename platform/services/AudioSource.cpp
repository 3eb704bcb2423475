/*
 * Passes a clip on to the world's audio service, provided the source is active and enabled.
 */
#include "platform/services/AudioSource.h"

#include "platform/core/World.h"
#include "platform/services/AudioService.h"

namespace engine {

void AudioSource::play_one_shot(AudioClipHandle clip) {
    if (!clip || !is_active_and_enabled()) return;
    if (AudioService* audio = world().services().audio) audio->play_sound_effect(std::move(clip));
}

}  // namespace engine
