#include "platform/services/SoundRecipeReader.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/storage/JsonDepth.h"
#include "platform/storage/PrintableText.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Limits that keep a mistyped file from asking for minutes of sound.
constexpr double max_seconds = 30;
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

// "A4 - . C5 | ..." into notes; an error names the token and its step.
std::vector<Note> read_notes(const std::string& text, int& steps, std::string& error) {
    std::vector<Note> notes;
    steps = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        const std::string token = text.substr(i, end - i);
        i = end;
        if (token == "|") continue;
        if (steps >= max_steps) {
            error = "has more than 4096 steps";
            return {};
        }
        if (token == "-" && !notes.empty()) {
            ++notes.back().steps;
        } else if (token == "." || token == "-") {
            notes.push_back({steps, 1, 0});
        } else if (const double hz = note_frequency(token); hz > 0) {
            notes.push_back({steps, 1, hz});
        } else {
            error = "\"" + printable(token, 20) + "\" at step " + std::to_string(steps + 1) + " is not a note, - or .";
            return {};
        }
        ++steps;
    }
    if (steps == 0) error = "has no notes";
    return notes;
}

SongRecipe read_song(FieldReader& f, const std::string& prefix) {
    f.only({"step", "volume", "tracks"});
    SongRecipe song;
    song.step = f.positive("step", 2, song.step, true);
    song.volume = f.number("volume", 0, 1, song.volume);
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
        tf.only({"wave", "volume", "duty", "attack", "release", "decay", "seed", "notes"});
        TrackRecipe track;
        track.voice = tf.voice();
        const std::string text = tf.text("notes");
        std::string error;
        if (tf.ok()) track.notes = read_notes(text, track.steps, error);
        if (!error.empty()) tf.fail("notes", error);
        if (!tf.ok()) {
            f.fail("tracks", tf.error().substr(prefix.size()));
            break;
        }
        song.tracks.push_back(std::move(track));
    }
    if (f.ok() && song.steps() * song.step > max_seconds) f.fail("tracks", "the tune is longer than 30 seconds");
    return song;
}

}  // namespace

double note_frequency(std::string_view name) {
    static constexpr int semitone_of_letter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = semitone_of_letter[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundRecipeList read_sound_recipes(std::string_view json_text, std::string_view source) {
    SoundRecipeList out;
    if (auto too_deep = json_nesting_problem(json_text)) {
        out.errors.push_back(std::string(source) + ": " + *too_deep);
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
