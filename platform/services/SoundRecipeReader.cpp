#include "platform/services/SoundRecipeReader.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/storage/JsonInput.h"
#include "platform/storage/PrintableText.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Limits that keep a mistyped file from asking for minutes of sound.
constexpr double max_seconds = 30;
constexpr double max_song_seconds = 60;
constexpr int max_steps = 4096;
constexpr std::size_t max_tracks = 8;
constexpr std::size_t max_arpeggio = 32;

// Checks the fields of one recipe object, collecting the first error.
class FieldReader {
public:
    FieldReader(const Json& object, std::string prefix) : object_(object), prefix_(std::move(prefix)) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    bool has(const char* key) const { return object_.contains(key); }

    void fail(const std::string& key, const std::string& what) {
        if (ok()) error_ = prefix_ + "field \"" + key + "\": " + what;
    }

    // A number in [low, high]; `fallback` when absent and not required.
    double number(const char* key, double low, double high, double fallback, bool required = false) {
        if (!has(key)) {
            if (required) fail(key, "is missing");
            return fallback;
        }
        const Json& v = object_.at(key);
        if (!v.is_number()) {
            fail(key, "must be a number");
            return fallback;
        }
        const double d = v.get<double>();
        if (!(d >= low && d <= high)) {
            fail(key, "must be from " + plain(low) + " to " + plain(high));
            return fallback;
        }
        return d;
    }

    // Like number(), but a value of 0 itself is refused.
    double positive(const char* key, double high, double fallback, bool required = false) {
        const double d = number(key, 0, high, fallback, required);
        if (has(key) && ok() && d <= 0) fail(key, "must be above 0");
        return d;
    }

    VoiceShape voice() {
        VoiceShape v;
        v.wave = wave();
        v.duty = number("duty", 0.05, 0.95, v.duty);
        v.volume = number("volume", 0, 1, v.volume);
        v.attack = number("attack", 0, 10, v.attack);
        v.release = number("release", 0, 10, v.release);
        v.decay = number("decay", 0, 10, v.decay);
        v.seed = static_cast<std::uint32_t>(number("seed", 1, std::numeric_limits<std::uint32_t>::max(), v.seed));
        v.slide = number("slide", -48, 48, v.slide);
        v.slide_time = positive("slide_time", 2, v.slide_time);
        v.vibrato = number("vibrato", 0, 2, v.vibrato);
        v.vibrato_rate = positive("vibrato_rate", 20, v.vibrato_rate);
        return v;
    }

    std::string text(const char* key) {
        if (!has(key)) {
            fail(key, "is missing");
            return {};
        }
        if (!object_.at(key).is_string()) {
            fail(key, "must be a text");
            return {};
        }
        return object_.at(key).get<std::string>();
    }

    // Every key must be one of `known`.
    void only(std::initializer_list<const char*> known) {
        const std::set<std::string> names(known.begin(), known.end());
        for (const auto& item : object_.items())
            if (!names.count(item.key())) fail(printable(item.key(), 60), "is not a field of this kind of sound");
    }

    const Json& at(const char* key) const { return object_.at(key); }

private:
    static std::string plain(double d) {
        std::string s = std::to_string(d);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    Waveform wave() {
        const std::string w = text("wave");
        if (w == "square") return Waveform::Square;
        if (w == "triangle") return Waveform::Triangle;
        if (w == "noise") return Waveform::Noise;
        if (ok()) fail("wave", "\"" + printable(w, 60) + "\" is not square, triangle or noise");
        return Waveform::Square;
    }

    const Json& object_;
    std::string prefix_;
    std::string error_;
};

constexpr double min_hz = 20, max_hz = 20000;

ToneRecipe read_tone(FieldReader& f) {
    f.only({"wave", "freq", "seconds", "volume", "duty", "attack", "release", "decay", "seed", "arpeggio",
            "arpeggio_step"});
    ToneRecipe tone;
    tone.voice = f.voice();
    tone.seconds = f.positive("seconds", max_seconds, tone.seconds, true);
    tone.arpeggio_step = f.positive("arpeggio_step", 10, tone.arpeggio_step);
    if (!f.has("freq")) {
        f.fail("freq", "is missing");
    } else if (const Json& freq = f.at("freq"); freq.is_number()) {
        tone.start_hz = tone.end_hz = freq.get<double>();
    } else if (freq.is_array() && freq.size() == 2 && freq[0].is_number() && freq[1].is_number()) {
        tone.start_hz = freq[0].get<double>();
        tone.end_hz = freq[1].get<double>();
    } else {
        f.fail("freq", "must be a number or [start, end]");
    }
    for (double hz : {tone.start_hz, tone.end_hz})
        if (!(hz >= min_hz && hz <= max_hz)) f.fail("freq", "must be from 20 to 20000 Hz");
    if (f.has("arpeggio")) {
        const Json& arp = f.at("arpeggio");
        if (!arp.is_array() || arp.empty() || arp.size() > max_arpeggio) {
            f.fail("arpeggio", "must be a list of 1 to 32 semitone offsets");
        } else {
            for (const Json& n : arp) {
                if (!n.is_number_integer() || n.get<int>() < -48 || n.get<int>() > 48) {
                    f.fail("arpeggio", "offsets must be whole numbers from -48 to 48");
                    break;
                }
                tone.arpeggio.push_back(n.get<int>());
            }
        }
    }
    return tone;
}

// A note name's number in semitones ("A4" is 69), or -1.
int note_number(std::string_view name) {
    static constexpr int semitone_of_letter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return -1;
    int semitone = semitone_of_letter[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return -1;
    return 12 * (name[i] - '0' + 1) + semitone;
}

double pitch_of(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// One step of a track before the steps are joined into notes.
struct Cell {
    enum Kind { Sound, Hold, Rest } kind;
    double hz = 0;
};

using Patterns = std::map<std::string, std::string, std::less<>>;

constexpr int max_pattern_depth = 8;
constexpr int max_repeat = 64;

// "@name", "@name+5", "@name-12*2": a pattern, moved up or down in
// semitones and played a number of times. False when `token` is not one.
bool read_pattern_call(const std::string& token, std::string& name, int& transpose, int& repeat, std::string& error) {
    if (token.size() < 2 || token[0] != '@') return false;
    std::size_t end = 1;
    while (end < token.size() && token[end] != '+' && token[end] != '-' && token[end] != '*') ++end;
    name = token.substr(1, end - 1);
    transpose = 0;
    repeat = 1;
    auto whole = [&](std::size_t from, std::size_t to, int& value) {
        if (from >= to) return false;
        for (std::size_t i = from; i < to; ++i)
            if (!std::isdigit(static_cast<unsigned char>(token[i]))) return false;
        if (to - from > 3) return false;
        value = std::stoi(token.substr(from, to - from));
        return true;
    };
    std::size_t star = token.find('*', end);
    const std::size_t shift_end = star == std::string::npos ? token.size() : star;
    bool ok = !name.empty();
    if (ok && end < shift_end) {
        ok = (token[end] == '+' || token[end] == '-') && whole(end + 1, shift_end, transpose) && transpose <= 48;
        if (token[end] == '-') transpose = -transpose;
    }
    if (ok && star != std::string::npos)
        ok = whole(star + 1, token.size(), repeat) && repeat >= 1 && repeat <= max_repeat;
    if (!ok) error = "\"" + printable(token, 60) + "\" is not @pattern, @pattern+N, @pattern-N or @pattern*N";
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
                for (int r = 0; r < repeat && error.empty(); ++r)
                    read_cells(found->second, patterns, transpose + shift, depth + 1, cells, error);
            }
            continue;
        }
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
        if (cell.kind == Cell::Hold && !notes.empty()) {
            ++notes.back().steps;
        } else {
            notes.push_back({steps, 1, cell.kind == Cell::Sound ? cell.hz : 0});
            if (cell.hz > max_hz) {
                error = "a note moved to " + std::to_string(static_cast<int>(cell.hz)) + " Hz is too high to play";
                return {};
            }
        }
        ++steps;
    }
    if (steps == 0) error = "has no notes";
    return notes;
}

// The song's "patterns": named rows of notes that tracks call with "@name".
Patterns read_patterns(FieldReader& f) {
    Patterns patterns;
    if (!f.has("patterns")) return patterns;
    const Json& p = f.at("patterns");
    if (!p.is_object()) {
        f.fail("patterns", "must be an object of pattern names to notes");
        return patterns;
    }
    for (const auto& item : p.items()) {
        if (!item.value().is_string() || item.key().empty()) {
            f.fail("patterns", "pattern \"" + printable(item.key(), 60) + "\" must be a named text of notes");
            break;
        }
        patterns.emplace(item.key(), item.value().get<std::string>());
    }
    return patterns;
}

SongRecipe read_song(FieldReader& f, const std::string& prefix) {
    f.only({"step", "volume", "tracks", "patterns"});
    SongRecipe song;
    song.step = f.positive("step", 2, song.step, true);
    song.volume = f.number("volume", 0, 1, song.volume);
    const Patterns patterns = read_patterns(f);
    const Json& tracks = f.at("tracks");
    if (!tracks.is_array() || tracks.empty() || tracks.size() > max_tracks) {
        f.fail("tracks", "must be a list of 1 to 8 tracks");
        return song;
    }
    for (std::size_t t = 0; t < tracks.size() && f.ok(); ++t) {
        const std::string where = prefix + "track " + std::to_string(t + 1) + ": ";
        if (!tracks[t].is_object()) {
            f.fail("tracks", "track " + std::to_string(t + 1) + " must be an object");
            break;
        }
        FieldReader tf(tracks[t], where);
        tf.only({"wave", "volume", "duty", "attack", "release", "decay", "seed", "notes", "slide", "slide_time",
                 "vibrato", "vibrato_rate"});
        TrackRecipe track;
        track.voice = tf.voice();
        const std::string text = tf.text("notes");
        std::string error;
        if (tf.ok()) track.notes = read_notes(text, patterns, track.steps, error);
        if (!error.empty()) tf.fail("notes", error);
        if (!tf.ok()) {
            f.fail("tracks", tf.error().substr(prefix.size()));
            break;
        }
        song.tracks.push_back(std::move(track));
    }
    if (f.ok() && song.steps() * song.step > max_song_seconds) f.fail("tracks", "the tune is longer than 60 seconds");
    return song;
}

}  // namespace

double note_frequency(std::string_view name) {
    const int note = note_number(name);
    return note < 0 ? 0 : pitch_of(note);
}

SoundRecipeList read_sound_recipes(std::string_view json_text, std::string_view source) {
    SoundRecipeList out;
    if (auto refused = json_input_problem(json_text)) {
        out.errors.push_back(std::string(source) + ": " + *refused);
        return out;
    }
    const Json doc = Json::parse(json_text.begin(), json_text.end(), nullptr, false);
    if (doc.is_discarded()) {
        out.errors.push_back(std::string(source) + ": not valid JSON");
        return out;
    }
    if (!doc.is_object()) {
        out.errors.push_back(std::string(source) + ": must be an object of sound names to recipes");
        return out;
    }
    for (const auto& item : doc.items()) {
        const std::string prefix = std::string(source) + ": sound \"" + printable(item.key(), 60) + "\": ";
        if (item.key().empty() || item.key().back() == '/') {
            out.errors.push_back(prefix + "a sound needs a name");
            continue;
        }
        if (!item.value().is_object()) {
            out.errors.push_back(prefix + "must be an object");
            continue;
        }
        FieldReader f(item.value(), prefix);
        SoundRecipe recipe = f.has("tracks") ? SoundRecipe(read_song(f, prefix)) : SoundRecipe(read_tone(f));
        if (f.ok())
            out.recipes.push_back({item.key(), std::move(recipe)});
        else
            out.errors.push_back(f.error());
    }
    return out;
}

}  // namespace engine
