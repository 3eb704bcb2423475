#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/services/AudioPlayer.h"

namespace engine {

// One sound effect that was started.
struct PlayedEffect {
    std::string clip;
    float volume = 0;    // the effect volume it was played at
    double time = 0;     // the service's clock when it began
    double seconds = 0;  // how long it plays
    bool exclusive = false;
};

// The audio service without a sound device (headless runs and tests). It
// does everything the mixer does except make a sound, and keeps what would
// be heard: the music voices with their clips and volumes, and the effects
// played, so tests can check them.
class SilentAudio final : public AudioPlayer {
public:
    // A voice as it would be heard: `starts` counts how often a clip was
    // (re)started on it, so a test can tell music left running from music
    // started again.
    struct VoiceOutput {
        AudioClipHandle clip;
        float volume = 0;
        int starts = 0;
    };
    static constexpr std::size_t kept_effects = 10000;

    SilentAudio(AudioSetup setup, Log& log) : AudioPlayer(std::move(setup), log) {}
    ~SilentAudio() override { shutdown(); }

    // The latest effects, oldest first (at most kept_effects).
    const std::deque<PlayedEffect>& effects() const { return effects_; }
    std::size_t count_effects(std::string_view clip) const;
    void clear_effects() { effects_.clear(); }

    const std::array<VoiceOutput, MusicFader::voice_count>& voices() const { return voices_; }
    // Clip starts on both voices together.
    int music_starts() const { return voices_[0].starts + voices_[1].starts; }
    // The clip heard loudest right now (null in silence).
    AudioClipHandle loudest_music() const;

private:
    void start_music_voice(int voice, const AudioClipHandle& clip, float volume) override;
    void set_music_voice_volume(int voice, float volume) override;
    void stop_music_voice(int voice) override;
    void start_effect(const AudioClipHandle& clip, float volume, double seconds, bool exclusive) override;

    std::array<VoiceOutput, MusicFader::voice_count> voices_;
    std::deque<PlayedEffect> effects_;
};

}  // namespace engine
