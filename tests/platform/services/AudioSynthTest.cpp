/*
 * Turns sound recipes, from the shipped assets or from small JSON texts in the tests, into samples
 * and checks the result. The usual path is read_sound_recipes or SoundLibrary for the recipe, then
 * synthesise for the 16-bit samples, which are measured for loudness, length, pitch or plain
 * equality. A library clip carries a recipe and a length but no samples, so tests make these
 * through made(). ShippedSoundsTest loads the real assets afresh for each test. The last test
 * makes a tune in slices, as a frame loop would, and compares it with the tune made in one go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/services/SilentAudio.h"
#include "platform/services/SoundLibrary.h"
#include "platform/services/SoundMaker.h"
#include "platform/services/SoundRecipeReader.h"
#include "platform/services/SoundSynth.h"
#include "platform/storage/AtomicFile.h"

namespace engine {
namespace {

const std::filesystem::path assets = std::filesystem::path(BL_SOURCE_DIR) / "assets";

// A library clip holds its recipe; its samples as the sound device makes them.
AudioClip made(const AudioClipHandle& clip) {
    // Dereferences the handle and its recipe, so callers pass a clip that was found and has one.
    // The samples land in a new clip; the library's own is left as it was.
    return synthesise(clip->name, *clip->recipe);
}

// Largest distance from zero, 0 for an empty clip. Samples are widened to int before abs, so
// -32768 gives 32768, which 16 bits cannot hold.
int peak(const AudioClip& clip) {
    int most = 0;
    for (std::int16_t s : clip.samples) most = std::max(most, std::abs(static_cast<int>(s)));
    return most;
}

// Root of the mean square: overall loudness, where peak() would be satisfied by a single spike.
// The sum is a double because squares reach about 1.07e9 and two or three of them overflow an int;
// an empty clip gives 0 instead of 0/0.
double rms(const AudioClip& clip) {
    double sum = 0;
    for (std::int16_t s : clip.samples) sum += static_cast<double>(s) * s;
    return clip.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples.size()));
}

// Every tune the game plays: the level tracks, the menus' and the win's.
const char* const shipped_tunes[] = {
    "easy_1",    "easy_2",    "easy_3",    "medium_1",  "medium_2",          "medium_3",
    "intense_1", "intense_2", "MenuMusic", "GameMusic", "LevelCompleteMusic"};

// Googletest builds a new fixture for each test, so the assets are read again each time and no
// test sees another's log.
class ShippedSoundsTest : public ::testing::Test {
protected:
    ShippedSoundsTest() { log.set_echo(false); }
    // Must stay declared before the library: members are initialised in order of declaration, and
    // loading the library writes to this log.
    Log log;
    SoundLibrary library = SoundLibrary::load_assets(assets, log);
};

TEST_F(ShippedSoundsTest, EveryRecipeLoadsAndMakesAnAudibleClip) {
    // The first log line is shown on failure, whatever its level; the empty() check keeps front()
    // off an empty list.
    EXPECT_EQ(log.count_prefix(LogLevel::Error, ""), 0u) << (log.lines().empty() ? "" : log.lines().front().text);
    for (const char* name : {"hit", "break", "button", "LevelCompleteSFX"}) {
        SCOPED_TRACE(name);
        const AudioClipHandle clip = library.find(name);
        // An assertion, not an expectation, because the lines below dereference the handle. It
        // leaves the whole test, so the names after a missing one go unchecked.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GT(peak(made(clip)), 3000) << "too quiet to hear";
    }
    EXPECT_GE(library.names_in_folder("Playlist").size(), 1u);
    // The level-complete jingle plays for 2.36 s: it lasts that long.
    EXPECT_GE(library.find("LevelCompleteSFX")->length_seconds(), 2.36);
}

TEST_F(ShippedSoundsTest, EffectsAreShort) {
    for (const char* name : {"hit", "break", "button"}) EXPECT_LT(library.find(name)->length_seconds(), 0.5) << name;
}

// Music a player keeps on: long enough not to wear, loud enough to hear,
// never clipped, and a loop point that does not click.
TEST_F(ShippedSoundsTest, TunesAreLoopingPiecesOfHalfAMinuteOrSo) {
    for (const char* name : shipped_tunes) {
        SCOPED_TRACE(name);
        const AudioClipHandle clip = library.find(name);
        ASSERT_NE(clip, nullptr);
        const AudioClip tune = made(clip);
        // The library's length is worked out from the recipe, so it must agree with the number of
        // frames really made.
        EXPECT_EQ(tune.frames(), clip->frames());
        EXPECT_GE(tune.length_seconds(), 20.0);
        EXPECT_LE(tune.length_seconds(), 60.0);
        // A 16-bit sample ends at 32767, so this keeps some headroom above the loudest point of
        // the mix.
        EXPECT_LT(peak(tune), 32000) << "clipped";
        EXPECT_GT(rms(tune), 1500) << "too quiet";
        // The loop jumps from the last sample to the first. With both within 400 of zero that jump
        // stays below 800, small beside the tune's own swings.
        EXPECT_LT(std::abs(tune.samples.front()), 400);
        EXPECT_LT(std::abs(tune.samples.back()), 400);
    }
}

// A track shorter than its tune would fall silent before the loop comes round.
TEST_F(ShippedSoundsTest, EveryTrackOfATuneRunsItsWholeLength) {
    for (const auto& file : std::filesystem::directory_iterator(assets / SoundLibrary::tunes_in_assets)) {
        std::string text, error;
        std::vector<std::uint8_t> bytes;
        // Any entry of the folder that cannot be read ends the test, so the folder is expected to
        // hold recipe files and nothing else.
        ASSERT_TRUE(read_whole_file(file.path(), bytes, error)) << error;
        text.assign(bytes.begin(), bytes.end());
        const SoundRecipeList list = read_sound_recipes(text, file.path().string());
        ASSERT_TRUE(list.errors.empty()) << list.errors.front();
        for (const NamedRecipe& r : list.recipes) {
            // std::get throws if the recipe is a plain effect, so a recipe in this folder that is
            // not a song fails the test here.
            const auto& song = std::get<SongRecipe>(r.recipe);
            // A song is as long as its longest track: tracks of 4 and 6 steps make a song of 6,
            // and the first would be reported here with 4 against 6.
            for (const TrackRecipe& t : song.tracks) EXPECT_EQ(t.steps, song.steps()) << r.name;
        }
    }
}

TEST_F(ShippedSoundsTest, TheSameRecipeAlwaysGivesTheSameSamples) {
    Log other_log;
    other_log.set_echo(false);
    // A second library read from the same files, so equality below cannot come from two handles
    // sharing one clip. The samples are compared exactly, with no tolerance.
    const SoundLibrary again = SoundLibrary::load_assets(assets, other_log);
    for (const char* name : {"hit", "break", "MenuMusic", "easy_1"})
        EXPECT_EQ(made(library.find(name)).samples, made(again.find(name)).samples) << name;
    // Asking twice gives the one clip made the first time.
    EXPECT_EQ(library.find("hit"), library.find("hit"));
}

// The silent service never makes samples: the lengths it plays effects for
// come from the recipe and must be those of the real sound.
TEST(SoundSynthTest, ClipLengthsFollowTheRecipeWithOrWithoutMakingTheSamples) {
    // Covers the two kinds of recipe: effects with a length in seconds, and tunes whose length is
    // steps times step time. The bar sign in the notes separates and takes no step, so the noise
    // track has 6 steps, not 7. The tracks of a tune differ in length on purpose: 4 against 6, and
    // 8 against 3.
    constexpr std::string_view recipes = R"({
        "tone": {"wave": "square", "freq": [200, 800], "seconds": 0.25},
        "arp":  {"wave": "triangle", "freq": 300, "seconds": 0.123, "arpeggio": [0, 4, 7]},
        "tune": {"step": 0.1, "tracks": [{"wave": "square", "notes": "C4 - . E4"},
                                         {"wave": "noise", "notes": "C6 | C6 C6 . . ."}]},
        "odd":  {"step": 0.0333, "tracks": [{"wave": "triangle", "notes": "C4 . . E4 . . . G4"},
                                            {"wave": "square", "notes": "C3 - -"}]}
    })";
    const SoundRecipeList list = read_sound_recipes(recipes, "t");
    ASSERT_TRUE(list.errors.empty()) << list.errors.front();
    // Guards the indexing below. The expected lengths are matched to recipes by position, so the
    // reader has to keep the order of the text.
    ASSERT_EQ(list.recipes.size(), 4u);
    Log log;
    log.set_echo(false);
    AudioSetup setup;
    // The service gets its own library from the same text; the list above is what its clips are
    // compared with.
    setup.sounds = SoundLibrary::from_json(recipes, "t", log);
    SilentAudio silent(std::move(setup), log);
    // 0.25 s, 0.123 s, 6 steps of 0.1 s, 8 steps of 0.0333 s
    const std::size_t want[] = {11025, 5424, 26460, 11748};
    for (std::size_t i = 0; i < 4; ++i) {
        const NamedRecipe& r = list.recipes[i];
        SCOPED_TRACE(r.name);
        const AudioClip real = synthesise(r.name, r.recipe);
        // Length is rounded once, over the whole sound. For "odd", 8 x 0.0333 x 44100 = 11748.24
        // gives 11748, while rounding each step first (1468.53 to 1469) would give 11752. For
        // "arp", 0.123 x 44100 = 5424.3 gives 5424: its three arpeggio notes share the time and
        // add none.
        EXPECT_EQ(real.samples.size(), want[i]);
        // The same length without making a sample, which is what a silent service relies on.
        EXPECT_EQ(synthesised_frames(r.recipe), want[i]);
        const AudioClipHandle clip = silent.load_clip(r.name);
        EXPECT_TRUE(clip->samples.empty()) << "made without need";
        // Exact equality of doubles: the length told from the recipe may not be off by even one
        // frame.
        EXPECT_EQ(clip->length_seconds(), real.length_seconds());
        silent.play_timed_sound_effect(clip, 0, false, {});
        EXPECT_EQ(silent.effects().back().seconds, real.length_seconds());
    }
}

TEST(SoundSynthTest, ARestIsSilentAndAHeldNoteKeepsSounding) {
    // Four steps of 0.1 s: the note sounds from 0 to 0.2 s because "-" holds it, "." is silent
    // until 0.3 s, and the note is struck again until 0.4 s.
    const SoundRecipeList list =
        read_sound_recipes(R"({"t": {"step": 0.1, "tracks": [{"wave": "square", "notes": "A4 - . A4"}]}})", "t");
    ASSERT_EQ(list.recipes.size(), 1u);
    const AudioClip clip = synthesise("t", list.recipes[0].recipe);
    // Peak within [from, to) seconds. There is no range check, so the window has to lie inside the
    // clip, here 0.4 s or 17640 samples.
    auto loudest = [&](double from, double to) {
        int most = 0;
        for (auto i = static_cast<std::size_t>(from * 44100); i < static_cast<std::size_t>(to * 44100); ++i)
            most = std::max(most, std::abs(static_cast<int>(clip.samples[i])));
        return most;
    };
    EXPECT_GT(loudest(0.09, 0.11), 20000);  // no gap between the two steps of the held note
    // Exactly zero over the entire rest: whatever fade the held note has must be finished by 0.2 s
    // and not run into the next step.
    EXPECT_EQ(loudest(0.2, 0.3), 0);
    EXPECT_GT(loudest(0.3, 0.4), 20000);
}

TEST(SoundSynthTest, NoiseFollowsItsSeed) {
    // The two recipes differ in nothing but the seed. Both give 0.05 x 44100 = 2205 samples, so a
    // difference cannot come from the length.
    const SoundRecipeList list = read_sound_recipes(R"({
        "a": {"wave": "noise", "freq": 4000, "seconds": 0.05, "seed": 1},
        "b": {"wave": "noise", "freq": 4000, "seconds": 0.05, "seed": 2}})",
                                                    "t");
    ASSERT_EQ(list.recipes.size(), 2u);
    EXPECT_NE(synthesise("a", list.recipes[0].recipe).samples, synthesise("b", list.recipes[1].recipe).samples);
}

// Each document holds one mistake and has to give one error and no recipe. The texts are compared
// in full, so rewording a message in the reader means changing it here too.
TEST(SoundRecipeReaderTest, MistakesNameTheFileTheSoundTheFieldAndWhatWasWanted) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Some limits are reached by arithmetic. The long tune has 4 bars of 8 steps at 2 s, 64 s
    // against the 60 allowed. C8 moved up 48 semitones is four octaves, 4186 x 16 = 66976 Hz.
    // Steps in a message count from 1, so "H4" is at step 2, while tracks and arpeggio entries
    // count from 0. A slide is a field of a track, hence unknown on an effect.
    const Case cases[] = {
        {R"({"x": {"wave": "sine", "freq": 440, "seconds": 1}})",
         R"(f.json: sound "x": wave: unknown value "sine" (one of: square, triangle, noise))"},
        {R"({"x": {"wave": "square", "freq": 440}})", R"(f.json: sound "x": seconds: missing)"},
        {R"({"x": {"wave": "square", "freq": 440, "seconds": 0}})",
         R"(f.json: sound "x": seconds: expected a number above 0, at most 30, found 0)"},
        {R"({"x": {"wave": "square", "freq": 440, "seconds": 600}})",
         R"(f.json: sound "x": seconds: expected a number above 0, at most 30, found 600)"},
        {R"({"x": {"wave": "square", "freq": [440, 90000], "seconds": 1}})",
         R"(f.json: sound "x": freq: expected from 20 to 20000 Hz, found [440,90000])"},
        {R"({"x": {"wave": "square", "freq": "high", "seconds": 1}})",
         R"(f.json: sound "x": freq: expected a number or [start, end], found "high")"},
        {R"({"x": {"wave": "square", "freq": 440, "seconds": 1, "volum": 1}})",
         R"(f.json: sound "x": volum: unknown field)"},
        {R"({"x": {"wave": "square", "freq": 440, "seconds": 1, "arpeggio": [0, 2.5]}})",
         R"(f.json: sound "x": arpeggio[1]: expected a whole number from -48 to 48, found 2.5)"},
        {R"({"x": {"step": 0.1, "tracks": [{"wave": "square", "notes": "C4 H4"}]}})",
         R"(f.json: sound "x": tracks[0].notes: "H4" at step 2 is not a note, - or .)"},
        {R"({"x": {"step": 0.1, "tracks": []}})",
         R"(f.json: sound "x": tracks: expected a list of 1 to 8 tracks, found [])"},
        {R"({"x": {"step": 2, "tracks": [{"wave": "square", "notes": "C4 - - - - - - - | - - - - - - - - | - - - - - - - - | - - - - - - - -"}]}})",
         R"(f.json: sound "x": tracks: the tune is longer than 60 seconds)"},
        {R"({"x": {"step": 0.1, "tracks": [{"wave": "square", "notes": "C4 @riff"}]}})",
         R"(f.json: sound "x": tracks[0].notes: there is no pattern "riff")"},
        {R"({"x": {"step": 0.1, "patterns": {"a": "C4 @a"}, "tracks": [{"wave": "square", "notes": "@a"}]}})",
         R"(f.json: sound "x": tracks[0].notes: patterns call one another more than 8 deep (does "a" call itself?))"},
        {R"({"x": {"step": 0.1, "patterns": {"a": "C4"}, "tracks": [{"wave": "square", "notes": "@a+x"}]}})",
         R"(f.json: sound "x": tracks[0].notes: "@a+x" is not @pattern, @pattern+N, @pattern-N or @pattern*N)"},
        {R"({"x": {"step": 0.1, "patterns": {"a": "C4"}, "tracks": [{"wave": "square", "notes": "@a*0"}]}})",
         R"(f.json: sound "x": tracks[0].notes: "@a*0" is not @pattern, @pattern+N, @pattern-N or @pattern*N)"},
        {R"({"x": {"step": 0.1, "patterns": {"a": 3}, "tracks": [{"wave": "square", "notes": "C4"}]}})",
         R"(f.json: sound "x": patterns.a: expected a named text of notes, found 3)"},
        {R"({"x": {"step": 0.1, "patterns": {"a": "C8"}, "tracks": [{"wave": "square", "notes": "@a+48"}]}})",
         R"(f.json: sound "x": tracks[0].notes: a note moved to 66976 Hz is too high to play)"},
        {R"({"x": {"wave": "square", "freq": 440, "seconds": 1, "slide": 12}})",
         R"(f.json: sound "x": slide: unknown field)"},
        {R"({"x": 3})", R"(f.json: sound "x": expected a recipe {...}, found 3)"},
        {R"([1, 2])", "f.json: expected an object of sound names to recipes, found array"},
        {R"({"x": )",
         "f.json: bad JSON at line 1, column 5: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The second argument is only a label for the messages; no file of that name is opened.
        const SoundRecipeList list = read_sound_recipes(c.json, "f.json");
        EXPECT_TRUE(list.recipes.empty());
        // Has to stop the test on a mismatch, since the next line indexes the list.
        ASSERT_EQ(list.errors.size(), 1u);
        EXPECT_EQ(list.errors[0], c.error);
    }
}

// Patterns are shorthand: a tune written with them is the same tune written out.
TEST(SoundRecipeReaderTest, PatternsPlayInPlaceMovedAndRepeated) {
    // By hand: "@bar" is C4 E4 - . G4, with "@up" expanded inside it. "@up+12*2" is C5 E5 - played
    // twice, an octave higher. "@up-1" is B3 D#4 -, one semitone lower, and the "-" written after
    // it goes on holding D#4 across the pattern's end. With the final rest that is 5 + 6 + 3 + 2 =
    // 16 steps.
    const SoundRecipeList list = read_sound_recipes(R"({
        "short": {"step": 0.1, "patterns": {"up": "C4 E4 -", "bar": "@up . | G4"},
                  "tracks": [{"wave": "square", "notes": "@bar @up+12*2 @up-1 - ."}]},
        "long":  {"step": 0.1,
                  "tracks": [{"wave": "square", "notes": "C4 E4 - . G4 C5 E5 - C5 E5 - B3 D#4 - - ."}]}})",
                                                    "t");
    ASSERT_TRUE(list.errors.empty()) << list.errors.front();
    const AudioClip a = synthesise("a", list.recipes[0].recipe);
    const AudioClip b = synthesise("b", list.recipes[1].recipe);
    // 16 steps of 0.1 s are 70560 frames. Checking the number first shows that the two tunes are
    // not equal merely by both being empty or cut short.
    EXPECT_EQ(a.frames(), static_cast<std::size_t>(std::lround(16 * 0.1 * AudioClip::sample_rate)));
    EXPECT_EQ(a.samples, b.samples);
}

// Sign changes in [from, to) seconds: twice the pitch, roughly.
int crossings(const AudioClip& clip, double from, double to) {
    int n = 0;
    const auto first = static_cast<std::size_t>(from * AudioClip::sample_rate);
    const auto last = static_cast<std::size_t>(to * AudioClip::sample_rate);
    // Starts one past the first sample so that the pair compared stays inside the window. Zero
    // counts as positive: a wave that touches zero from above and rises again adds nothing.
    for (std::size_t i = first + 1; i < last; ++i) n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    return n;
}

TEST(SoundSynthTest, ASlideStartsOffThePitchAndSettlesOnIt) {
    // The slide of 24 semitones starts the note two octaves up, at 440 Hz, and brings it down to
    // 110 Hz within 0.2 s of its 0.5 s.
    const SoundRecipeList list = read_sound_recipes(R"({
        "kick": {"step": 0.5, "tracks": [{"wave": "triangle", "slide": 24, "slide_time": 0.2, "notes": "A2"}]}})",
                                                    "t");
    ASSERT_TRUE(list.errors.empty()) << list.errors.front();
    const AudioClip kick = synthesise("kick", list.recipes[0].recipe);
    // A2 is 110 Hz: 0.1 s of it crosses zero 22 times. Early on it is higher.
    EXPECT_GT(crossings(kick, 0.0, 0.1), 40);
    // Measured after the slide has ended. Two crossings a cycle at 110 Hz over 0.1 s make 22; the
    // tolerance of 2 allows for where in the cycle the window begins and ends.
    EXPECT_NEAR(crossings(kick, 0.3, 0.4), 22, 2);
}

TEST(SoundRecipeReaderTest, ABadSoundIsLeftOutAndTheRestLoad) {
    Log log;
    log.set_echo(false);
    // The bad recipe stands between two good ones, so this also shows that reading goes on after a
    // mistake.
    const SoundLibrary library = SoundLibrary::from_json(R"({
        "good": {"wave": "square", "freq": 440, "seconds": 0.1},
        "bad":  {"wave": "square", "freq": 440, "seconds": -1},
        "also": {"wave": "noise", "freq": 2000, "seconds": 0.1}})",
                                                         "s.json", log);
    EXPECT_EQ(library.size(), 2u);
    EXPECT_TRUE(library.contains("good"));
    EXPECT_TRUE(library.contains("also"));
    EXPECT_FALSE(library.contains("bad"));
    // The log line starts with the file label, the sound and the field, and one mistake logs one
    // error.
    EXPECT_EQ(log.count_prefix(LogLevel::Error, "s.json: sound \"bad\": seconds: "), 1u);
}

TEST(SoundRecipeReaderTest, AMissingFileIsAnErrorAndAnEmptyLibrary) {
    Log log;
    log.set_echo(false);
    // A failed read is reported through the log; the caller still gets a usable library with no
    // sounds in it.
    const SoundLibrary library = SoundLibrary::load("/nonexistent/sounds.json", log);
    EXPECT_EQ(library.size(), 0u);
    EXPECT_EQ(log.count_prefix(LogLevel::Error, "Cannot read the sounds file /nonexistent/sounds.json"), 1u);
}

TEST(SoundRecipeReaderTest, NoteNames) {
    struct Case {
        const char* name;
        double hz;
    };
    // A frequency of 0 stands for "not a note". Refused are an unknown letter, a missing octave, a
    // small letter, two accidentals and a note above the range, as A9. Valid names follow equal
    // temperament from A4 = 440 Hz: C4 is nine semitones lower, 440 / 2^(9/12) = 261.626.
    for (Case c : {Case{"A4", 440}, Case{"C4", 261.626}, Case{"C#5", 554.365}, Case{"Bb3", 233.082},
                   Case{"C8", 4186.009}, Case{"A0", 27.5}, Case{"H4", 0}, Case{"A9", 0}, Case{"A", 0}, Case{"A#", 0},
                   Case{"a4", 0}, Case{"Ab#4", 0}, Case{"", 0}})
        EXPECT_NEAR(note_frequency(c.name), c.hz, 0.001) << c.name;
}

TEST(SoundLibraryTest, AFolderIsTheNamesUnderItInFileOrder) {
    Log log;
    log.set_echo(false);
    const SoundLibrary library = SoundLibrary::from_json(R"({
        "Playlist/zeta": {"wave": "square", "freq": 440, "seconds": 0.1},
        "Playlistish":   {"wave": "square", "freq": 440, "seconds": 0.1},
        "Playlist/alpha": {"wave": "square", "freq": 440, "seconds": 0.1}})",
                                                         "s.json", log);
    // File order, not alphabetical: zeta comes before alpha. The names keep their folder, so they
    // can be passed to find() as they are. "Playlistish" stays out because the match needs the
    // slash, whether or not the caller writes it.
    const std::vector<std::string> want = {"Playlist/zeta", "Playlist/alpha"};
    EXPECT_EQ(library.names_in_folder("Playlist"), want);
    EXPECT_EQ(library.names_in_folder("Playlist/"), want);
    EXPECT_TRUE(library.names_in_folder("").empty());
    EXPECT_TRUE(library.names_in_folder("Music").empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A page has no thread to make a tune aside: it is made a slice a frame,
// and must come out as the same samples, whatever the slices' size.
TEST_F(ShippedSoundsTest, ATuneMadeInSlicesIsTheSameTuneAndEachSliceIsSmall) {
    const AudioClipHandle tune = library.find("MenuMusic");
    const AudioClipHandle effect = library.find("hit");
    ASSERT_TRUE(tune && tune->recipe && effect && effect->recipe);
    // The reference: the same recipe made in one call.
    const std::vector<std::int16_t> whole = synthesise_samples(*tune->recipe);
    constexpr std::size_t slice = 5000;  // not a whole number of the synthesiser's blocks
    SynthesisRun run(*tune->recipe);
    // Starts at 1 because the call to make() that returns true ends the loop without being counted
    // in its body.
    std::size_t slices = 1;
    while (!run.make(slice)) ++slices;
    EXPECT_TRUE(run.done());
    // Rounded up: 12000 samples in slices of 5000 take (12000 + 4999) / 5000 = 3 calls. It also
    // holds make() to returning true on the call that finishes, not on an extra one after it.
    EXPECT_EQ(slices, (whole.size() + slice - 1) / slice) << "no slice makes more than it may";
    EXPECT_EQ(run.take(), whole);

    // The maker hands each clip over once all of it is made, in the order asked.
    SoundMaker maker;
    // Set before the first request, so that take_finished() itself does one slice of the work at
    // each call.
    maker.make_in_slices(slice);
    maker.request(tune);
    maker.request(effect);
    std::vector<SoundMaker::Made> out;
    int frames = 0;
    // Each turn stands for one frame. The bound ends the test should the maker keep reporting
    // work.
    for (; maker.has_work() && frames < 10000; ++frames) {
        for (SoundMaker::Made& m : maker.take_finished()) out.push_back(std::move(m));
        // Asked after the first slice, when a tune of at least 20 s (882000 samples) is far from
        // done, so the request meets one still in progress.
        if (frames == 0) maker.request(tune);  // asked again while under way: made once
    }
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].clip, tune);
    EXPECT_EQ(out[0].samples, whole);
    EXPECT_EQ(out[1].clip, effect);
    EXPECT_EQ(out[1].samples, synthesise_samples(*effect->recipe));
    // What the tune's last slice leaves over is not spent on the effect, which gets a frame of its
    // own. One frame is enough as long as the effect has at most 5000 samples, about 0.11 s.
    EXPECT_EQ(frames, static_cast<int>(slices) + 1) << "a frame each slice, one for the effect";
}

}  // namespace
}  // namespace engine
