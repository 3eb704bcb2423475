/*
 * Sums channels of mono samples into one 16-bit buffer. start() gives a channel a fresh state for
 * loops and effects alike; mix() then moves the playing channels on by the frames it sums, so
 * positions and volume ramps advance only while mixing. Nothing here locks, so the caller must
 * keep mix() and changes to the channels apart.
 */
#include "platform/services/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int reserved) : reserved_(std::clamp(reserved, 0, channel_count)) {}

void VoiceMixer::start(Channel& c, Samples samples, float volume, bool looping, std::size_t max_frames) {
    // Also drops the position and any ramp left by the sound that had the channel before.
    c = {};
    c.samples = samples;
    c.frames_left = max_frames;
    c.looping = looping;
    // add() reads the samples unchecked, so a channel without them must not be marked as playing.
    c.playing = samples.data != nullptr && samples.frames > 0 && max_frames > 0;
    c.volume = c.target = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::loop(int channel, Samples samples, float volume) {
    if (!valid(channel) || channel >= reserved_) return;
    start(channels_[static_cast<std::size_t>(channel)], samples, volume, true, samples.frames);
}

int VoiceMixer::play_once(Samples samples, float volume, std::size_t max_frames) {
    if (samples.data == nullptr || samples.frames == 0 || max_frames == 0) return -1;
    for (int ch = reserved_; ch < channel_count; ++ch) {
        Channel& c = channels_[static_cast<std::size_t>(ch)];
        if (c.playing) continue;
        start(c, samples, volume, false, std::min(max_frames, samples.frames));
        return ch;
    }
    return -1;
}

void VoiceMixer::set_volume(int channel, float volume, std::size_t ramp_frames) {
    if (!valid(channel)) return;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    c.target = std::clamp(volume, 0.0f, 1.0f);
    c.ramp_left = ramp_frames;
    // A ramp starts from the volume reached so far, even in the middle of another: from 0.2 to 1.0
    // over 4 frames the step is 0.2.
    if (ramp_frames == 0)
        c.volume = c.target;
    else
        c.step = (c.target - c.volume) / static_cast<float>(ramp_frames);
}

void VoiceMixer::halt(int channel) {
    if (valid(channel)) channels_[static_cast<std::size_t>(channel)].playing = false;
}

void VoiceMixer::halt_effects() {
    for (int ch = reserved_; ch < channel_count; ++ch) halt(ch);
}

void VoiceMixer::halt_samples(const std::int16_t* data) {
    for (Channel& c : channels_)
        if (c.samples.data == data) c.playing = false;
}

bool VoiceMixer::playing(int channel) const {
    return valid(channel) && channels_[static_cast<std::size_t>(channel)].playing;
}

float VoiceMixer::volume(int channel) const {
    return valid(channel) ? channels_[static_cast<std::size_t>(channel)].volume : 0.0f;
}

int VoiceMixer::effects_playing() const {
    return static_cast<int>(
        std::count_if(channels_.begin() + reserved_, channels_.end(), [](const Channel& c) { return c.playing; }));
}

// Adds up to `frames` of the channel into `sum`, moving its volume ramp
// and its place on; an effect stops at its end or its cut.
void VoiceMixer::add(Channel& c, float* sum, std::size_t frames) {
    constexpr float scale = 1.0f / 32768.0f;
    for (std::size_t i = 0; i < frames && c.playing; ++i) {
        if (c.ramp_left > 0) {
            // The last step takes the target itself, so rounding in the added steps leaves no
            // error behind.
            c.volume = --c.ramp_left == 0 ? c.target : c.volume + c.step;
        }
        sum[i] += static_cast<float>(c.samples.data[c.position]) * scale * c.volume;
        ++c.position;
        // A loop skips the countdown. An effect of 1000 frames with a limit of 300 stops after its
        // 300th.
        if (!c.looping && --c.frames_left == 0) c.playing = false;
        if (c.position == c.samples.frames) {
            c.position = 0;
            if (!c.looping) c.playing = false;
        }
    }
}

void VoiceMixer::mix(std::int16_t* out, std::size_t frames) {
    for (std::size_t done = 0; done < frames;) {
        // sum_ holds one block, so 600 frames are mixed as 256, 256 and 88.
        const std::size_t n = std::min(block_frames, frames - done);
        std::fill_n(sum_.begin(), n, 0.0f);
        for (Channel& c : channels_) add(c, sum_.data(), n);
        // The clamp must come before the conversion, as channels can add up beyond 16 bits: two
        // samples of 30000 at full volume make 60000 and come out as 32767.
        for (std::size_t i = 0; i < n; ++i)
            out[done + i] = static_cast<std::int16_t>(std::lrint(std::clamp(sum_[i] * 32768.0f, -32768.0f, 32767.0f)));
        done += n;
    }
    frames_mixed_ += frames;
}

}  // namespace engine
