#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AudioPlayer.h"

struct Mix_Chunk;

namespace engine {

// The audio service on the sound card, through SDL2_mixer. The two music
// voices are mixer channels 0 and 1, kept apart from the effects, so a
// cross-fade is two channels changing volume; effects take any free
// channel of the rest (with all of them busy, a new effect is dropped).
//
// The mixer is one per process: open() refuses a second one.
class MixerAudio final : public AudioPlayer {
public:
    static constexpr int channel_count = 16;
    static constexpr int frames_per_buffer = 1024;

    // Opens the default sound device; null with the reason in `error` when
    // there is none (or the mixer is already open).
    static std::unique_ptr<MixerAudio> open(AudioSetup setup, Log& log, std::string& error);
    ~MixerAudio() override;

    // Effects sounding right now (for tests).
    int effects_playing() const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    // A clip in the device's sample format; the chunk points into `pcm`.
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<std::int16_t> pcm;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;  // freed before pcm
    };

    MixerAudio(AudioSetup setup, Log& log) : AudioPlayer(std::move(setup), log) {}

    void start_music_voice(int voice, const AudioClipHandle& clip, float volume) override;
    void set_music_voice_volume(int voice, float volume) override;
    void stop_music_voice(int voice) override;
    void start_effect(const AudioClipHandle& clip, float volume, double seconds, bool exclusive) override;

    Mix_Chunk* chunk_for(const AudioClipHandle& clip);
    int free_effect_channel() const;

    std::map<const AudioClip*, Converted> converted_;
};

}  // namespace engine
