#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AudioPlayer.h"
#include "platform/services/SoundDevice.h"
#include "platform/services/SoundMaker.h"

struct SDL_Thread;

namespace engine {

// The audio service on the sound card, through the game's own mixer
// (SoundDevice, VoiceMixer). The two music voices are mixer channels 0 and
// 1, kept apart from the effects, so a cross-fade is two channels changing
// volume; effects take any free channel of the rest (with all of them busy,
// a new effect is dropped).
//
// The device is mono 16-bit at 44.1 kHz, as the game's sounds are made, so
// a clip is held as it was made. Tunes (and longer effects) are made on a
// SoundMaker thread: music asked for before its tune is ready starts when
// it is, and an effect starts late. Only the tunes on the two voices and
// the one asked for are kept.
//
// Opening a sound device can take a long while, and failing to find one
// longer (SDL waits for its device watcher when the failed driver closes),
// so the game opens it on a thread of its own after its first frame: see
// unopened(). Each mixer opens a device of its own, where the driver has
// more than one (the dummy driver has one: a second open is refused).
class MixerAudio final : public AudioPlayer {
public:
    static constexpr int channel_count = VoiceMixer::channel_count;
    static constexpr int frames_per_buffer = SoundDevice::frames_per_buffer;

    enum class Device { Unopened, Opening, Open, Missing };

    // Opens the default sound device now; null with the reason in `error`
    // when there is none.
    static std::unique_ptr<MixerAudio> open(AudioSetup setup, Log& log, std::string& error);
    // A mixer with no device yet. begin_opening_device() opens it in the
    // background; until it is open nothing sounds (music asked for
    // meanwhile starts when it opens), and when there is no device the
    // service stays silent for good after one warning.
    static std::unique_ptr<MixerAudio> unopened(AudioSetup setup, Log& log);
    ~MixerAudio() override;

    void begin_opening_device() override;
    Device device() const { return device_; }
    // Waits for a background open to end and takes its outcome (tests).
    void finish_opening();

    // Effects and music voices sounding right now (for tests and benchmarks).
    int effects_playing() const;
    int music_voices_playing() const;
    // Frames the device has mixed since it opened (for tests).
    std::uint64_t frames_mixed() const;
    // Waits until every clip asked for is made, then takes them (tests).
    void finish_making();
    // Clips held in the device's form (for tests).
    std::size_t clips_held() const { return converted_.size(); }

private:
    // A clip in the device's sample format. The mixer's channels play
    // straight from `pcm`: they are halted before it goes (release()).
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<std::int16_t> pcm;
        bool music = false;
        VoiceMixer::Samples samples() const { return {pcm.data(), pcm.size()}; }
    };
    struct Voice {
        AudioClipHandle clip;
        float volume = 0;
        bool playing = false;
    };
    struct LateEffect {
        AudioClipHandle clip;
        float volume;
        double seconds;
        bool exclusive;
        double asked_at;
    };
    enum Outcome : int { pending, opened, failed };

    MixerAudio(AudioSetup setup, Log& log) : AudioPlayer(std::move(setup), log) {}

    static int run_opener(void* mixer);
    void device_update() override;
    bool making_in_slices() const override;
    void join_opener();
    void take_outcome();
    void start_music_voice(int voice, const AudioClipHandle& clip, float volume) override;
    void set_music_voice_volume(int voice, float volume) override;
    void stop_music_voice(int voice) override;
    void start_effect(const AudioClipHandle& clip, float volume, double seconds, bool exclusive) override;
    bool music_ready(const AudioClipHandle& clip) override;
    void music_not_wanted() override;

    Converted* held(const AudioClipHandle& clip);
    Converted& hold(const AudioClipHandle& clip, std::vector<std::int16_t> pcm, bool music);
    void release(const Converted& c);
    template <class Unwanted>
    void forget_held(Unwanted unwanted);
    void take_made();
    void start_voice(int voice);
    void play_effect(const Converted& c, const AudioClip& clip, float volume, double seconds, bool exclusive);
    void start_late_effects();
    bool wanted_music(const AudioClip* clip) const;
    void forget_unused();
    void forget_everything();

    Device device_ = Device::Unopened;
    // An SDL thread, not a std::thread: SDL frees what it keeps per thread
    // (its error text) only for threads it started.
    SDL_Thread* opener_ = nullptr;
    std::atomic<int> outcome_{pending};
    std::string opener_error_;             // written by the opener before it sets outcome_
    std::unique_ptr<SoundDevice> opened_;  // likewise
    std::map<const AudioClip*, Converted> converted_;
    std::unique_ptr<SoundDevice> sound_;  // after converted_: it closes first
    std::array<Voice, MusicFader::voice_count> voices_;
    AudioClipHandle asked_music_;  // the latest music not ready when asked for
    std::vector<LateEffect> late_effects_;
    SoundMaker maker_;  // last: it stops first
};

}  // namespace engine
