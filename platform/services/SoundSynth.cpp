#include "platform/services/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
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

void mix_tone(const ToneRecipe& tone, std::vector<double>& out) {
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

// One track of a tune played a block of samples at a time, so a tune is
// never held as more than its finished 16-bit samples. A tune is tens of
// seconds of several tracks, so the loop keeps to multiplications: the decay
// is a factor a sample, and a bending pitch is worked out afresh only every
// 32 samples (a wobble of a few times a second loses nothing).
class TrackPlayer {
public:
    TrackPlayer(const TrackRecipe& track, double step, std::size_t length)
        : track_(track), step_(step), length_(length), osc_(track.voice) {
        const VoiceShape& v = track.voice;
        bends_ = v.slide != 0 || v.vibrato > 0;
        fall_ = v.decay > 0 ? std::exp(-1 / (rate * v.decay)) : 1;
        rise_ = v.attack > 0 ? 1 / (v.attack * rate) : 0;
        drop_ = v.release > 0 ? 1 / (v.release * rate) : 0;
        begin_note();
    }

    // Adds samples [from, from + block.size()) of the track to `block`.
    void add_to(std::size_t from, std::vector<double>& block) {
        const std::size_t to = from + block.size();
        while (next_ < track_.notes.size() && first_ < to) {
            const std::size_t begin = std::max(first_, from), end = std::min(last_, to);
            for (std::size_t i = begin; i < end; ++i) block[i - from] += sample(i);
            if (last_ > to) return;
            ++next_;
            begin_note();
        }
    }

private:
    // Skips rests and sets up the next sounding note.
    void begin_note() {
        for (; next_ < track_.notes.size(); ++next_) {
            const Note& note = track_.notes[next_];
            if (note.hz <= 0) continue;
            first_ = samples_for(note.first_step * step_);
            last_ = std::min(length_, samples_for((note.first_step + note.steps) * step_));
            if (last_ < first_) last_ = first_;
            decay_ = track_.voice.volume;
            increment_ = note.hz / rate;
            return;
        }
    }

    double sample(std::size_t i) {
        const VoiceShape& voice = track_.voice;
        constexpr std::size_t pitch_block = 32;
        const auto n = static_cast<double>(i - first_);
        if (bends_ && (i - first_) % pitch_block == 0)
            increment_ = note_pitch(voice, track_.notes[next_].hz, n / rate) / rate;
        double e = 1;
        if (rise_ > 0) e = std::min(e, n * rise_);
        if (drop_ > 0) e = std::min(e, (static_cast<double>(last_ - first_) - n) * drop_);
        const double value = osc_.advance(increment_) * decay_ * std::clamp(e, 0.0, 1.0);
        decay_ *= fall_;
        return value;
    }

    const TrackRecipe& track_;
    double step_;
    std::size_t length_;
    Oscillator osc_;
    bool bends_ = false;
    double fall_ = 1, rise_ = 0, drop_ = 0;
    std::size_t next_ = 0, first_ = 0, last_ = 0;
    double decay_ = 0, increment_ = 0;
};

std::int16_t to_pcm(double s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
}

std::vector<std::int16_t> render_tone(const ToneRecipe& tone) {
    std::vector<double> mix;
    mix_tone(tone, mix);
    std::vector<std::int16_t> out(mix.size());
    std::transform(mix.begin(), mix.end(), out.begin(), to_pcm);
    return out;
}

}  // namespace

std::size_t synthesised_frames(const SoundRecipe& recipe) {
    if (const auto* tone = std::get_if<ToneRecipe>(&recipe)) return samples_for(tone->seconds);
    const auto& song = std::get<SongRecipe>(recipe);
    return samples_for(song.steps() * song.step);
}

// A tune's tracks played into its samples a block at a time.
struct SynthesisRun::Song {
    static constexpr std::size_t block_size = 4096;
    const SongRecipe& recipe;
    std::vector<TrackPlayer> players;
    std::vector<double> block;
    std::size_t from = 0;

    Song(const SongRecipe& song, std::size_t length) : recipe(song) {
        players.reserve(song.tracks.size());
        for (const TrackRecipe& track : song.tracks) players.emplace_back(track, song.step, length);
    }
    // The next block, at most `most` samples long, into `out`.
    void play_block(std::vector<std::int16_t>& out, std::size_t most) {
        block.assign(std::min({block_size, most, out.size() - from}), 0.0);
        for (TrackPlayer& p : players) p.add_to(from, block);
        for (std::size_t i = 0; i < block.size(); ++i) out[from + i] = to_pcm(block[i] * recipe.volume);
        from += block.size();
    }
};

SynthesisRun::SynthesisRun(const SoundRecipe& recipe) {
    tone_ = std::get_if<ToneRecipe>(&recipe);
    if (tone_) return;
    const auto& song = std::get<SongRecipe>(recipe);
    samples_.assign(samples_for(song.steps() * song.step), 0);
    song_ = std::make_unique<Song>(song, samples_.size());
}

SynthesisRun::~SynthesisRun() = default;

bool SynthesisRun::make(std::size_t samples) {
    if (done_) return true;
    if (tone_) {
        samples_ = render_tone(*tone_);
        return done_ = true;
    }
    for (std::size_t made = 0; made < samples && song_->from < samples_.size();) {
        const std::size_t before = song_->from;
        song_->play_block(samples_, samples - made);
        made += song_->from - before;
    }
    return done_ = song_->from >= samples_.size();
}

bool SynthesisRun::done() const {
    return done_;
}

std::vector<std::int16_t> SynthesisRun::take() {
    return std::exchange(samples_, {});
}

std::vector<std::int16_t> synthesise_samples(const SoundRecipe& recipe) {
    SynthesisRun run(recipe);
    while (!run.make(std::numeric_limits<std::size_t>::max())) {
    }
    return run.take();
}

AudioClip synthesise(std::string name, const SoundRecipe& recipe) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.channels = 1;
    clip.samples = synthesise_samples(recipe);
    return clip;
}

}  // namespace engine
