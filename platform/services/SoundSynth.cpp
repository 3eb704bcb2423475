#include "platform/services/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr double rate = AudioClip::sample_rate;

std::size_t samples_for(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

// One oscillator: a phase running from 0 to 1 once per cycle.
class Oscillator {
public:
    explicit Oscillator(const VoiceShape& shape) : shape_(shape), noise_state_(shape.seed ? shape.seed : 1) {
        noise_level_ = next_noise();
    }

    // The wave's value (-1..1) at the current phase, then one sample on at `hz`.
    double step(double hz) { return advance(hz / rate); }

    // The same, `increment` being the share of a cycle one sample takes.
    double advance(double increment) {
        double value = 0;
        switch (shape_.wave) {
            case Waveform::Square:
                value = phase_ < shape_.duty ? 1.0 : -1.0;
                break;
            case Waveform::Triangle:
                value = 1.0 - 4.0 * std::abs(phase_ - 0.5);
                break;
            case Waveform::Noise:
                value = noise_level_;
                break;
        }
        phase_ += increment;
        if (phase_ >= 1) {
            phase_ -= std::floor(phase_);
            noise_level_ = next_noise();
        }
        return value;
    }

private:
    // xorshift32: small, fast and the same on every machine.
    double next_noise() {
        noise_state_ ^= noise_state_ << 13;
        noise_state_ ^= noise_state_ >> 17;
        noise_state_ ^= noise_state_ << 5;
        return static_cast<double>(noise_state_) / 2147483647.5 - 1.0;
    }

    VoiceShape shape_;
    double phase_ = 0;
    std::uint32_t noise_state_;
    double noise_level_ = 0;
};

// The attack and release of a note `t` seconds into its `length`.
double edges(const VoiceShape& shape, double t, double length) {
    double e = 1;
    if (shape.attack > 0) e = std::min(e, t / shape.attack);
    if (shape.release > 0) e = std::min(e, (length - t) / shape.release);
    return std::clamp(e, 0.0, 1.0);
}

// The volume of a note `t` seconds into its `length`: attack, decay, release.
double envelope(const VoiceShape& shape, double t, double length) {
    double e = edges(shape, t, length);
    if (shape.decay > 0) e *= std::exp(-t / shape.decay);
    return e;
}

// The pitch of a track's note `t` seconds in: its slide onto the note and
// its vibrato.
double note_pitch(const VoiceShape& shape, double hz, double t) {
    double semitones = 0;
    if (shape.slide != 0 && t < shape.slide_time) semitones += shape.slide * (1 - t / shape.slide_time);
    if (shape.vibrato > 0) semitones += shape.vibrato * std::sin(2 * std::numbers::pi * shape.vibrato_rate * t);
    return semitones == 0 ? hz : hz * std::exp2(semitones / 12);
}

void render_tone(const ToneRecipe& tone, std::vector<double>& out) {
    out.assign(samples_for(tone.seconds), 0.0);
    Oscillator osc(tone.voice);
    const double glide = tone.end_hz / tone.start_hz;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double hz = tone.start_hz * std::pow(glide, t / tone.seconds);
        if (!tone.arpeggio.empty()) {
            const auto n = static_cast<std::size_t>(t / tone.arpeggio_step) % tone.arpeggio.size();
            hz *= std::pow(2.0, tone.arpeggio[n] / 12.0);
        }
        out[i] = osc.step(hz) * tone.voice.volume * envelope(tone.voice, t, tone.seconds);
    }
}

// Samples [first, last) of one note of a track, added to `out`. A tune is
// tens of seconds of several tracks, so the loop keeps to multiplications:
// the decay is a factor a sample, and a bending pitch is worked out afresh
// only every 32 samples (a wobble of a few times a second loses nothing).
void render_note(const VoiceShape& voice, double hz, std::size_t first, std::size_t last, Oscillator& osc,
                 std::vector<double>& out) {
    constexpr std::size_t pitch_block = 32;
    const bool bends = voice.slide != 0 || voice.vibrato > 0;
    const double fall = voice.decay > 0 ? std::exp(-1 / (rate * voice.decay)) : 1;
    const double rise = voice.attack > 0 ? 1 / (voice.attack * rate) : 0;
    const double drop = voice.release > 0 ? 1 / (voice.release * rate) : 0;
    const auto count = static_cast<double>(last - first);
    double decay = voice.volume;
    double increment = hz / rate;
    for (std::size_t i = first; i < last; ++i) {
        const auto n = static_cast<double>(i - first);
        if (bends && (i - first) % pitch_block == 0) increment = note_pitch(voice, hz, n / rate) / rate;
        double e = 1;
        if (rise > 0) e = std::min(e, n * rise);
        if (drop > 0) e = std::min(e, (count - n) * drop);
        out[i] += osc.advance(increment) * decay * std::clamp(e, 0.0, 1.0);
        decay *= fall;
    }
}

void render_song(const SongRecipe& song, std::vector<double>& out) {
    out.assign(samples_for(song.steps() * song.step), 0.0);
    for (const TrackRecipe& track : song.tracks) {
        Oscillator osc(track.voice);
        for (const Note& note : track.notes) {
            if (note.hz <= 0) continue;
            const std::size_t first = samples_for(note.first_step * song.step);
            const std::size_t last = std::min(out.size(), samples_for((note.first_step + note.steps) * song.step));
            render_note(track.voice, note.hz, first, last, osc, out);
        }
    }
    for (double& s : out) s *= song.volume;
}

}  // namespace

AudioClip synthesise(std::string name, const SoundRecipe& recipe) {
    std::vector<double> mix;
    if (const auto* tone = std::get_if<ToneRecipe>(&recipe))
        render_tone(*tone, mix);
    else
        render_song(std::get<SongRecipe>(recipe), mix);

    AudioClip clip;
    clip.name = std::move(name);
    clip.channels = 1;
    clip.samples.reserve(mix.size());
    for (double s : mix)
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767)));
    return clip;
}

}  // namespace engine
