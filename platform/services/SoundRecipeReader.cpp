/*
 * Turns JSON text into checked recipes and a list of error messages. An entry with a "tracks"
 * field goes to read_song(), any other object to read_tone(), and both take their voice fields
 * through read_voice(). A track's text passes through two stages: read_cells() expands pattern
 * calls into a flat row of one-step cells, then read_notes() joins held cells into notes. A bad
 * field is reported and reading mostly goes on with a default, so one pass can gather several
 * mistakes. Those defaults never reach a caller as a recipe, because a sound is kept only when its
 * own error count is still zero.
 */
#include "platform/services/SoundRecipeReader.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "platform/storage/ContentFieldReader.h"
#include "platform/storage/PrintableText.h"

namespace engine {
namespace {

using Json = ContentValue;

// Limits that keep a mistyped file from asking for minutes of sound.
constexpr double max_seconds = 30;
// The messages below spell these limits out as plain text ("longer than 60 seconds", "4096 steps",
// "1 to 8 tracks"), so a changed limit needs its message changed too.
constexpr double max_song_seconds = 60;
constexpr int max_steps = 4096;
constexpr std::size_t max_tracks = 8;
constexpr std::size_t max_arpeggio = 32;

// The lower bound also keeps start_hz above zero, which mix_tone() needs because it divides end_hz
// by start_hz to get its glide.
constexpr double min_hz = 20, max_hz = 20000;

// A number from `low` to `high`; `fallback` when absent (reported when
// `required`) or not one.
double number(ContentFieldReader& r, const char* key, double low, double high, double fallback, bool required = false) {
    if (!r.has(key)) {
        if (required) r.missing(key);
        return fallback;
    }
    double d = fallback;
    // The fallback is returned on failure, whatever the failed read left in d.
    return r.number(key, d, low, high) ? d : fallback;
}

// Like number(), from just above 0 to `high`.
double positive(ContentFieldReader& r, const char* key, double high, double fallback, bool required = false) {
    // Zero is kept out because the synthesiser divides by these values: t / seconds, t /
    // arpeggio_step and t / slide_time.
    if (!r.has(key)) {
        if (required) r.missing(key);
        return fallback;
    }
    double d = fallback;
    return r.positive(key, d, high) ? d : fallback;
}

constexpr Named<Waveform> waves[] = {
    {Waveform::Square, "square"}, {Waveform::Triangle, "triangle"}, {Waveform::Noise, "noise"}};

// The voice of a sound effect; a track's also slides and wobbles.
VoiceShape read_voice(ContentFieldReader& r, bool track) {
    // Fallbacks come from the struct's own initial values, so the defaults are set in one place,
    // VoiceShape.
    VoiceShape v;
    if (!r.has("wave")) r.missing("wave", "square, triangle or noise");
    r.named("wave", waves, v.wave);
    v.duty = number(r, "duty", 0.05, 0.95, v.duty);
    v.volume = number(r, "volume", 0, 1, v.volume);
    v.attack = number(r, "attack", 0, 10, v.attack);
    v.release = number(r, "release", 0, 10, v.release);
    v.decay = number(r, "decay", 0, 10, v.decay);
    // The seed starts at 1 because a xorshift generator never leaves zero. A double holds each
    // 32-bit whole number exactly, so large seeds survive the trip through number().
    v.seed = static_cast<std::uint32_t>(number(r, "seed", 1, std::numeric_limits<std::uint32_t>::max(), v.seed));
    // mix_tone() does not use slide or vibrato; a sound effect bends its pitch with a [start, end]
    // freq instead.
    if (!track) return v;
    v.slide = number(r, "slide", -48, 48, v.slide);
    v.slide_time = positive(r, "slide_time", 2, v.slide_time);
    v.vibrato = number(r, "vibrato", 0, 2, v.vibrato);
    v.vibrato_rate = positive(r, "vibrato_rate", 20, v.vibrato_rate);
    return v;
}

void read_freq(ContentFieldReader& r, ToneRecipe& tone) {
    const Json* freq = r.raw("freq");
    if (!freq) {
        r.missing("freq", "a number of Hz or [start, end]");
        return;
    }
    double start = 0, end = 0;
    if (freq->is_number()) {
        // A single number is a glide that goes nowhere: 440 gives start and end of 440, a ratio of
        // 1 and a steady pitch.
        start = end = freq->get<double>();
    } else if (freq->is_array() && freq->size() == 2 && (*freq)[0].is_number() && (*freq)[1].is_number()) {
        start = (*freq)[0].get<double>();
        end = (*freq)[1].get<double>();
    } else {
        r.report("freq", "expected a number or [start, end], found " + r.found(*freq));
        return;
    }
    // Both ends are checked before either is stored, so the tone keeps its default pitches unless
    // the whole field is good. Written as a negated range, the test would also turn down a NaN.
    for (double hz : {start, end})
        if (!(hz >= min_hz && hz <= max_hz)) {
            r.report("freq", "expected from 20 to 20000 Hz, found " + r.found(*freq));
            return;
        }
    tone.start_hz = start;
    tone.end_hz = end;
}

void read_arpeggio(ContentFieldReader& r, ToneRecipe& tone) {
    const Json* arp = r.raw("arpeggio");
    if (!arp) return;
    if (!arp->is_array() || arp->empty() || arp->size() > max_arpeggio) {
        r.report("arpeggio", "expected a list of 1 to 32 semitone offsets, found " + r.found(*arp));
        return;
    }
    // A bad offset stops the loop with the earlier ones already stored. That half-filled list goes
    // no further, since the reported error drops the sound.
    for (std::size_t i = 0; i < arp->size(); ++i) {
        const Json& n = (*arp)[i];
        if (!n.is_number_integer() || n.get<int>() < -48 || n.get<int>() > 48) {
            r.errors().add(r.field("arpeggio[" + std::to_string(i) + "]"),
                           "expected a whole number from -48 to 48, found " + r.found(n));
            return;
        }
        tone.arpeggio.push_back(n.get<int>());
    }
}

ToneRecipe read_tone(ContentFieldReader& r) {
    ToneRecipe tone;
    tone.voice = read_voice(r, false);
    tone.seconds = positive(r, "seconds", max_seconds, tone.seconds, true);
    tone.arpeggio_step = positive(r, "arpeggio_step", 10, tone.arpeggio_step);
    read_freq(r, tone);
    read_arpeggio(r, tone);
    return tone;
}

// A note name's number in semitones ("A4" is 69), or -1.
int note_number(std::string_view name) {
    // Letters run from A but octaves start at C, so A and B carry the highest offsets, 9 and 11.
    static constexpr int semitone_of_letter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return -1;
    int semitone = semitone_of_letter[name[0] - 'A'];
    std::size_t i = 1;
    // The shift may cross into the next octave without special care: "B#4" is 12 * 5 + 11 + 1 =
    // 72, the same as "C5", and "Cb4" is 59, the same as "B3".
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    // Exactly one character, the octave digit, must be left. The length is tested first, so "A#"
    // is turned down before the missing digit is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return -1;
    return 12 * (name[i] - '0' + 1) + semitone;
}

// Equal temperament around A4: 69 gives 440 Hz, 81 gives 880 and 72 about 523.25. The result stays
// above zero for notes moved down as well, so it is not mistaken for the hz 0 of a rest.
double pitch_of(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// One step of a track before the steps are joined into notes.
struct Cell {
    enum Kind { Sound, Hold, Rest } kind;
    double hz = 0;
};

using Patterns = std::map<std::string, std::string, std::less<>>;

// The track's own text is depth 0 and each call adds one, so a pattern that calls itself ends in
// an error instead of endless recursion.
constexpr int max_pattern_depth = 8;
constexpr int max_repeat = 64;

// "@name", "@name+5", "@name-12*2": a pattern, moved up or down in
// semitones and played a number of times. False when `token` is not one.
bool read_pattern_call(const std::string& token, std::string& name, int& transpose, int& repeat, std::string& error) {
    if (token.size() < 2 || token[0] != '@') return false;
    // The name ends at the first +, - or *, so a pattern whose name holds one of these cannot be
    // called.
    std::size_t end = 1;
    while (end < token.size() && token[end] != '+' && token[end] != '-' && token[end] != '*') ++end;
    name = token.substr(1, end - 1);
    transpose = 0;
    repeat = 1;
    auto whole = [&](std::size_t from, std::size_t to, int& value) {
        if (from >= to) return false;
        for (std::size_t i = from; i < to; ++i)
            if (!std::isdigit(static_cast<unsigned char>(token[i]))) return false;
        // Three digits at most, so std::stoi cannot overflow.
        if (to - from > 3) return false;
        value = std::stoi(token.substr(from, to - from));
        return true;
    };
    // For "@name-12*2" end is 5 and star is 8: characters 6 and 7 give 12, negated to -12, and the
    // rest gives a repeat of 2. The shift has to come first; in "@name*2+5" the repeat would be
    // "2+5", which is not all digits.
    std::size_t star = token.find('*', end);
    const std::size_t shift_end = star == std::string::npos ? token.size() : star;
    bool ok = !name.empty();
    if (ok && end < shift_end) {
        ok = (token[end] == '+' || token[end] == '-') && whole(end + 1, shift_end, transpose) && transpose <= 48;
        // The sign is applied after the check against 48, so the limit holds in both directions.
        if (token[end] == '-') transpose = -transpose;
    }
    if (ok && star != std::string::npos)
        ok = whole(star + 1, token.size(), repeat) && repeat >= 1 && repeat <= max_repeat;
    if (!ok) error = "\"" + printable(token, 60) + "\" is not @pattern, @pattern+N, @pattern-N or @pattern*N";
    // True even for a malformed call: it means the token starts like a pattern call, and the
    // caller must look at error before using name, transpose or repeat.
    return true;
}

// Adds the steps of `text` to `cells`, patterns expanded, every pitch moved
// by `transpose` semitones; an error names the token and its step.
void read_cells(const std::string& text, const Patterns& patterns, int transpose, int depth, std::vector<Cell>& cells,
                std::string& error) {
    std::size_t i = 0;
    while (i < text.size() && error.empty()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        const std::string token = text.substr(i, end - i);
        i = end;
        if (token == "|") continue;
        std::string name;
        int shift = 0, repeat = 1;
        if (read_pattern_call(token, name, shift, repeat, error)) {
            if (!error.empty()) return;
            const auto found = patterns.find(name);
            if (found == patterns.end()) {
                error = "there is no pattern \"" + printable(name, 60) + "\"";
            } else if (depth >= max_pattern_depth) {
                error =
                    "patterns call one another more than 8 deep (does \"" + printable(name, 60) + "\" call itself?)";
            } else {
                // Shifts add up through nested calls: "@a+5", where a holds "@b-12", plays b moved
                // by -7. The loop also tests error, so a fault inside the pattern is not met again
                // on each repeat.
                for (int r = 0; r < repeat && error.empty(); ++r)
                    read_cells(found->second, patterns, transpose + shift, depth + 1, cells, error);
            }
            continue;
        }
        // Checked before a cell is added and counted after expansion, so 4096 steps pass and one
        // more fails, however short the text that asked for them.
        if (cells.size() >= static_cast<std::size_t>(max_steps)) {
            error = "has more than 4096 steps";
            return;
        }
        if (token == "-") {
            cells.push_back({Cell::Hold});
        } else if (token == ".") {
            cells.push_back({Cell::Rest});
        } else if (const int note = note_number(token); note >= 0) {
            cells.push_back({Cell::Sound, pitch_of(note + transpose)});
        } else {
            // The step is counted from 1 in expanded cells: after a four-step "@riff", a bad token
            // is reported at step 5.
            error = "\"" + printable(token, 20) + "\" at step " + std::to_string(cells.size() + 1) +
                    " is not a note, - or .";
        }
    }
}

// "A4 - . C5 | @riff ..." into notes.
std::vector<Note> read_notes(const std::string& text, const Patterns& patterns, int& steps, std::string& error) {
    std::vector<Cell> cells;
    read_cells(text, patterns, 0, 0, cells, error);
    steps = 0;
    if (!error.empty()) return {};
    std::vector<Note> notes;
    for (const Cell& cell : cells) {
        // "A4 - . C5" becomes a note of 2 steps at 0, a rest at 2 and a note at 3, with steps
        // ending at 4. A hold after a rest lengthens the rest, and a hold with nothing before it
        // falls to the other branch and becomes a rest.
        if (cell.kind == Cell::Hold && !notes.empty()) {
            ++notes.back().steps;
        } else {
            notes.push_back({steps, 1, cell.kind == Cell::Sound ? cell.hz : 0});
            if (cell.hz > max_hz) {
                error = "a note moved to " + std::to_string(static_cast<int>(cell.hz)) + " Hz is too high to play";
                return {};
            }
        }
        // Holds count too, so steps is both the first step of the next note and, at the end, the
        // track's whole length.
        ++steps;
    }
    // Text of bar lines alone ends here; a track of rests has steps and is accepted.
    if (steps == 0) error = "has no notes";
    return notes;
}

// The song's "patterns": named rows of notes that tracks call with "@name".
Patterns read_patterns(ContentFieldReader& r) {
    Patterns patterns;
    const Json* p = r.raw("patterns");
    if (!p) return patterns;
    if (!p->is_object()) {
        r.report("patterns", "expected an object of pattern names to notes, found " + r.found(*p));
        return patterns;
    }
    for (const auto& item : p->items()) {
        if (!item.value().is_string() || item.key().empty()) {
            r.errors().add(r.field("patterns.") + item.key(),
                           "expected a named text of notes, found " + r.found(item.value()));
            continue;
        }
        // The text is stored unparsed and read only when a track calls it, so mistakes in an
        // uncalled pattern are not reported.
        patterns.emplace(item.key(), item.value().get<std::string>());
    }
    return patterns;
}

std::optional<TrackRecipe> read_track(const Json& value, std::size_t t, const Patterns& patterns,
                                      ContentErrors& errors) {
    const std::string field = "tracks[" + std::to_string(t) + "]";
    if (!value.is_object()) {
        errors.add(field, "expected a track {\"wave\": ..., \"notes\": ...}, found " + describe(value));
        return std::nullopt;
    }
    // The error list is shared by the whole sound, so this track is judged by whether the count
    // grows from here, not by whether it is zero.
    const std::size_t before = errors.count();
    ContentFieldReader r(value, errors, field + ".");
    TrackRecipe track;
    track.voice = read_voice(r, true);
    std::string text;
    if (!r.has("notes")) r.missing("notes", "e.g. \"A4 - . C5\"");
    if (r.text("notes", text)) {
        std::string error;
        track.notes = read_notes(text, patterns, track.steps, error);
        if (!error.empty()) r.report("notes", error);
    }
    // Comes before the count is compared, so an error added here also drops the track.
    r.finish();
    if (errors.count() != before) return std::nullopt;
    return track;
}

SongRecipe read_song(ContentFieldReader& r) {
    SongRecipe song;
    song.step = positive(r, "step", 2, song.step, true);
    song.volume = number(r, "volume", 0, 1, song.volume);
    const Patterns patterns = read_patterns(r);
    // Dereferenced without a check: the caller must have seen that "tracks" is present, as
    // read_sound_recipes() does.
    const Json& tracks = *r.raw("tracks");
    if (!tracks.is_array() || tracks.empty() || tracks.size() > max_tracks) {
        r.report("tracks", "expected a list of 1 to 8 tracks, found " + r.found(tracks));
        return song;
    }
    const std::size_t before = r.errors().count();
    for (std::size_t t = 0; t < tracks.size(); ++t)
        if (auto track = read_track(tracks[t], t, patterns, r.errors())) song.tracks.push_back(std::move(*track));
    // The length is judged only when the tracks added no errors, as a dropped track would make it
    // wrong. With a step of 0.125, 480 steps make exactly 60 seconds and pass; 481 make 60.125 and
    // fail.
    if (r.errors().count() == before && song.steps() * song.step > max_song_seconds)
        r.report("tracks", "the tune is longer than 60 seconds");
    return song;
}

}  // namespace

double note_frequency(std::string_view name) {
    const int note = note_number(name);
    return note < 0 ? 0 : pitch_of(note);
}

SoundRecipeList read_sound_recipes(std::string_view json_text, std::string_view source) {
    SoundRecipeList out;
    ContentErrors file_errors(out.errors, std::string(source));
    const auto doc = parse_content_object(json_text, file_errors, "an object of sound names to recipes");
    if (!doc) return out;
    for (const auto& item : doc->items()) {
        // A fresh counter for each sound, writing to the shared list, so one bad sound does not
        // keep out the next.
        ContentErrors errors(out.errors, std::string(source) + ": sound \"" + printable(item.key(), 60) + "\"");
        // A name ending in "/" would be a folder with no clip name after it.
        if (item.key().empty() || item.key().back() == '/') {
            errors.add({}, "a sound needs a name");
            continue;
        }
        if (!item.value().is_object()) {
            errors.add({}, "expected a recipe {...}, found " + describe(item.value()));
            continue;
        }
        ContentFieldReader r(item.value(), errors);
        SoundRecipe recipe = r.has("tracks") ? SoundRecipe(read_song(r)) : SoundRecipe(read_tone(r));
        r.finish();
        // The error count is read after finish(), so errors found there also keep the sound out.
        if (errors.count() == 0) out.recipes.push_back({item.key(), std::move(recipe)});
    }
    return out;
}

}  // namespace engine
