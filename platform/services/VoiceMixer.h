#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// The game's own mixer: a fixed set of channels, each playing mono 16-bit
// samples at its own volume, summed in float and clamped into the 16-bit
// buffer the sound device takes. The first `reserved` channels are the
// music's: they loop, and an effect never takes one; effects take the
// first free channel after them (with all of them busy, a new effect is
// dropped).
//
// It makes no sound itself and knows no device: SoundDevice calls mix() on
// its audio thread and holds its lock while the game changes the channels.
// mix() neither allocates nor waits. The samples a channel plays are the
// caller's: halt_samples() stops every channel on them before they go.
class VoiceMixer {
public:
    static constexpr int channel_count = 16;

    struct Samples {
        const std::int16_t* data = nullptr;
        std::size_t frames = 0;
    };

    explicit VoiceMixer(int reserved);

    // Loops `samples` on reserved channel `channel` from their start.
    void loop(int channel, Samples samples, float volume);
    // Plays `samples` once on a free effect channel, cut after `max_frames`
    // when that is shorter; the channel, or -1 when none is free (or there
    // is nothing to play).
    int play_once(Samples samples, float volume, std::size_t max_frames);
    // Moves the channel's volume to `volume` evenly over `ramp_frames`
    // (0: at once), so a change heard between two of the game's frames
    // does not click.
    void set_volume(int channel, float volume, std::size_t ramp_frames = 0);
    void halt(int channel);
    void halt_effects();
    void halt_samples(const std::int16_t* data);

    bool playing(int channel) const;
    float volume(int channel) const;
    int effects_playing() const;
    int reserved() const { return reserved_; }
    // Frames mixed since the mixer was made.
    std::uint64_t frames_mixed() const { return frames_mixed_; }

    // Mixes the next `frames` frames into `out`, silence where nothing plays.
    void mix(std::int16_t* out, std::size_t frames);

private:
    struct Channel {
        Samples samples;
        std::size_t position = 0;
        std::size_t frames_left = 0;  // until an effect is cut
        bool looping = false;
        bool playing = false;
        float volume = 0;
        float target = 0;
        float step = 0;
        std::size_t ramp_left = 0;
    };
    static constexpr std::size_t block_frames = 256;

    bool valid(int channel) const { return channel >= 0 && channel < channel_count; }
    void start(Channel& c, Samples samples, float volume, bool looping, std::size_t max_frames);
    static void add(Channel& c, float* sum, std::size_t frames);

    std::array<Channel, channel_count> channels_{};
    std::array<float, block_frames> sum_{};
    int reserved_;
    std::uint64_t frames_mixed_ = 0;
};

}  // namespace engine
