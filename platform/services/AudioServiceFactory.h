#pragma once
#include <memory>

#include "platform/services/AudioPlayer.h"

namespace engine {

enum class AudioOutput {
    Mixer,       // the sound card, falling back to Silent when there is none
    MixerLater,  // the sound card, opened in the background from begin_opening_device()
    Silent,      // no device at all (headless runs)
};

// Opens the audio service. With no sound device (a machine without one, or
// SDL_AUDIODRIVER naming a driver that cannot start) it logs a warning and
// gives the silent service, so the game always has one; MixerLater gives a
// mixer that finds that out in the background and then stays silent.
std::unique_ptr<AudioPlayer> open_audio_service(AudioSetup setup, AudioOutput output, Log& log);

}  // namespace engine
