#include "platform/services/AudioServiceFactory.h"

#include "platform/services/MixerAudio.h"
#include "platform/services/SilentAudio.h"

namespace engine {

std::unique_ptr<AudioPlayer> open_audio_service(AudioSetup setup, AudioOutput output, Log& log) {
    if (output == AudioOutput::MixerLater) return MixerAudio::unopened(std::move(setup), log);
    if (output == AudioOutput::Mixer) {
        // The sounds are needed again if the device fails, so the mixer gets a copy.
        std::string error;
        if (auto mixer = MixerAudio::open(setup, log, error)) return mixer;
        log.warning("No sound device (" + error + "); playing without sound");
    }
    return std::make_unique<SilentAudio>(std::move(setup), log);
}

}  // namespace engine
