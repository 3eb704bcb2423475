/*
 * Records what would be heard instead of sounding it. The voice methods overwrite the state of one
 * voice, while effects are added to a bounded list that the queries read.
 */
#include "platform/services/SilentAudio.h"

#include <algorithm>

namespace engine {

std::size_t SilentAudio::count_effects(std::string_view clip) const {
    return static_cast<std::size_t>(
        std::count_if(effects_.begin(), effects_.end(), [&](const PlayedEffect& e) { return e.clip == clip; }));
}

AudioClipHandle SilentAudio::loudest_music() const {
    const VoiceOutput* best = nullptr;
    // A voice at volume 0 counts as silent, and on a tie the lower-numbered voice wins.
    for (const VoiceOutput& v : voices_)
        if (v.clip && v.volume > 0 && (!best || v.volume > best->volume)) best = &v;
    return best ? best->clip : nullptr;
}

void SilentAudio::start_music_voice(int voice, const AudioClipHandle& clip, float volume) {
    VoiceOutput& v = voices_[static_cast<std::size_t>(voice)];
    v.clip = clip;
    v.volume = volume;
    ++v.starts;
}

void SilentAudio::set_music_voice_volume(int voice, float volume) {
    voices_[static_cast<std::size_t>(voice)].volume = volume;
}

// The starts count is kept, so it covers the whole run.
void SilentAudio::stop_music_voice(int voice) {
    VoiceOutput& v = voices_[static_cast<std::size_t>(voice)];
    v.clip = nullptr;
    v.volume = 0;
}

void SilentAudio::start_effect(const AudioClipHandle& clip, float volume, double seconds, bool exclusive) {
    if (effects_.size() >= kept_effects) effects_.pop_front();
    // An effect ends at its limit or with its clip, whichever is first: a 2 second clip limited to
    // 0.5 is recorded as 0.5.
    effects_.push_back({clip->name, volume, clock(), std::min(seconds, clip->length_seconds()), exclusive});
}

}  // namespace engine
