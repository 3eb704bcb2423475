#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The game's sounds are not recordings: each is made at run time from a
// small recipe in assets/sounds/sounds.json (see SoundRecipeReader.h for the
// file's fields). These are the recipes once read and checked.

enum class Waveform { Square, Triangle, Noise };

// How one voice sounds: its wave and the volume shape of each of its notes
// (a rise over `attack`, an optional exponential fall with time constant
// `decay`, and a fall to silence over the last `release` seconds).
struct VoiceShape {
    Waveform wave = Waveform::Square;
    double duty = 0.5;  // square waves: the share of each cycle spent high
    double volume = 1;
    double attack = 0.002;
    double release = 0.01;
    double decay = 0;        // 0: no fall while the note holds
    std::uint32_t seed = 1;  // noise: where its random sequence starts
    // Each note starts `slide` semitones off its pitch and glides onto it
    // over `slide_time` (a drum's thump, a falling zap).
    double slide = 0;
    double slide_time = 0.05;
    // A wobble of `vibrato` semitones either way, `vibrato_rate` times a second.
    double vibrato = 0;
    double vibrato_rate = 5;
};

// A single sound effect: one voice gliding from `start_hz` to `end_hz`
// (evenly in pitch) over `seconds`, optionally stepping through the
// semitone offsets of `arpeggio`, one every `arpeggio_step` seconds.
struct ToneRecipe {
    VoiceShape voice;
    double start_hz = 440;
    double end_hz = 440;
    double seconds = 0.1;
    std::vector<int> arpeggio;
    double arpeggio_step = 0.05;
};

// One note of a track, counted in steps; a rest has no pitch (hz 0).
struct Note {
    int first_step = 0;
    int steps = 1;
    double hz = 0;
};

struct TrackRecipe {
    VoiceShape voice;
    std::vector<Note> notes;
    int steps = 0;  // the track's length, rests included
};

// A tune: tracks played together, each a row of notes on a grid of `step`
// seconds. Its length is a whole number of steps, so it loops cleanly.
struct SongRecipe {
    double step = 0.125;
    double volume = 1;
    std::vector<TrackRecipe> tracks;

    // The longest track's length.
    int steps() const {
        int most = 0;
        for (const TrackRecipe& t : tracks) most = t.steps > most ? t.steps : most;
        return most;
    }
};

using SoundRecipe = std::variant<ToneRecipe, SongRecipe>;

struct NamedRecipe {
    std::string name;
    SoundRecipe recipe;
};

}  // namespace engine
