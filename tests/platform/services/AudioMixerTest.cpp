#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/AudioServiceFactory.h"
#include "platform/services/MixerAudio.h"
#include "platform/services/SilentAudio.h"
#include "platform/services/SoundLibrary.h"
#include "tests/platform/services/AudioTestSounds.h"

namespace engine {
namespace {

// SDL reads its sound driver's settings from the environment when the audio starts.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) : driver_("SDL_AUDIODRIVER", driver) {}

private:
    ScopedEnvironment driver_;
};

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() { log.set_echo(false); }
    Log log;
};

// The dummy driver is what build machines without a sound card use.
TEST_F(AudioMixerTest, OpensOnTheDummyDriverAndPlaysMusicAndEffects) {
    ScopedAudioDriver driver("dummy");
    std::string error;
    auto mixer = MixerAudio::open(testing::test_setup(log), log, error);
    ASSERT_NE(mixer, nullptr) << error;

    const AudioClipHandle pop = mixer->load_clip("pop");
    mixer->play_sound_effect(pop);
    EXPECT_EQ(mixer->effects_playing(), 1);
    // A long effect is made on the mixer's thread and starts once made.
    mixer->play_timed_sound_effect(mixer->load_clip("long"), 0.5, true, {});
    EXPECT_EQ(mixer->effects_playing(), 0) << "the exclusive effect stopped the other";
    mixer->finish_making();
    EXPECT_EQ(mixer->effects_playing(), 1) << "the long effect plays once made";

    mixer->play_music_now(mixer->load_clip("calm"));
    mixer->play_music(mixer->load_clip("busy"), MusicTransition::CrossFade, 0.1);
    mixer->finish_making();
    for (int i = 0; i < 10; ++i) {
        mixer->update(0.02);
        SDL_Delay(2);  // let the device's thread mix a little meanwhile
    }
    EXPECT_FALSE(mixer->music().in_transition());
    EXPECT_EQ(mixer->current_music()->name, "busy");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    // The dummy driver has one device: a second mixer is refused with
    // SDL's reason, and the first plays on.
    std::string second_error;
    EXPECT_EQ(MixerAudio::open(testing::test_setup(log), log, second_error), nullptr);
    EXPECT_FALSE(second_error.empty());
    mixer->play_sound_effect(pop);
    EXPECT_EQ(mixer->effects_playing(), 2);

    // Closed, it opens again.
    mixer.reset();
    EXPECT_NE(MixerAudio::open(testing::test_setup(log), log, error), nullptr) << error;
}

// What the mixer sends to the device, caught by SDL's file-writing driver:
// the device is mono 16-bit, as the mixer mixes, so the file holds its
// samples as they were mixed. Read once the mixer is closed.
class MixCapture {
public:
    MixCapture()
        : path_(std::filesystem::path(::testing::TempDir()) /
                ("bottle-lanes-mix-" + std::to_string(::getpid()) + ".raw")),  // tests may run side by side
          driver_("disk"),
          file_("SDL_DISKAUDIOFILE", path_.string()) {
        std::filesystem::remove(path_);
    }
    ~MixCapture() { std::filesystem::remove(path_); }
    MixCapture(const MixCapture&) = delete;
    MixCapture& operator=(const MixCapture&) = delete;

    // The samples from frame `first` on.
    std::vector<std::int16_t> heard(std::size_t first = 0) const {
        std::ifstream in(path_, std::ios::binary);
        std::vector<std::int16_t> samples;
        std::int16_t s;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
        samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(std::min(first, samples.size())));
        return samples;
    }

private:
    std::filesystem::path path_;
    ScopedAudioDriver driver_;
    ScopedEnvironment file_;
};

// Keeps the service's fades going, in real time, while the device mixes.
void play_for(AudioPlayer& audio, double seconds) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto last = start;
    while (std::chrono::duration<double>(clock::now() - start).count() < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = clock::now();
        audio.update(std::chrono::duration<double>(now - last).count());
        last = now;
    }
}

// How strongly `hz` sounds in a stretch of samples (Goertzel), 0..1 of full scale.
double level_at(const std::vector<std::int16_t>& s, std::size_t first, std::size_t count, double hz) {
    const double w = 2 * std::numbers::pi * hz / AudioClip::sample_rate;
    double a = 0, b = 0;
    for (std::size_t i = first; i < first + count && i < s.size(); ++i) {
        const double next = s[i] / 32768.0 + 2 * std::cos(w) * a - b;
        b = a;
        a = next;
    }
    return 2 * std::sqrt(a * a + b * b - 2 * std::cos(w) * a * b) / static_cast<double>(count);
}

TEST_F(AudioMixerTest, AShippedTuneWithEffectsMixesAudiblyWithoutClipping) {
    MixCapture capture;
    std::string error;
    AudioSetup setup;
    setup.sounds = SoundLibrary::load_assets(std::filesystem::path(BL_SOURCE_DIR) / "assets", log);
    auto mixer = MixerAudio::open(std::move(setup), log, error);
    ASSERT_NE(mixer, nullptr) << error;
    mixer->play_music_now(mixer->load_clip("intense_1"));
    mixer->finish_making();
    play_for(*mixer, 0.5);
    for (const char* effect : {"hit", "break"}) mixer->play_sound_effect(mixer->load_clip(effect));
    play_for(*mixer, 1.0);
    mixer.reset();

    const std::vector<std::int16_t> heard = capture.heard();
    ASSERT_GT(heard.size(), static_cast<std::size_t>(AudioClip::sample_rate)) << "the device did not mix";
    double sum = 0;
    int clipped = 0;
    for (std::int16_t s : heard) {
        sum += static_cast<double>(s) * s;
        clipped += s >= 32767 || s <= -32767;
    }
    EXPECT_GT(std::sqrt(sum / static_cast<double>(heard.size())), 1000) << "silent";
    EXPECT_EQ(clipped, 0);
}

// A steady 440 Hz tune cross-fading to a steady 660 Hz one over a second:
// the first falls and the second rises, evenly.
TEST_F(AudioMixerTest, ACrossFadesLevelsMoveAsTheTransitionSays) {
    MixCapture capture;
    Log quiet;
    quiet.set_echo(false);
    AudioSetup setup;
    setup.sounds = SoundLibrary::from_json(R"({
        "low":  {"step": 0.5, "tracks": [{"wave": "triangle", "volume": 0.5, "release": 0, "attack": 0, "notes": "A4 - - -"}]},
        "high": {"step": 0.5, "tracks": [{"wave": "triangle", "volume": 0.5, "release": 0, "attack": 0, "notes": "E5 - - -"}]}})",
                                           "tones", quiet);
    std::string error;
    auto mixer = MixerAudio::open(std::move(setup), log, error);
    ASSERT_NE(mixer, nullptr) << error;
    mixer->play_music_now(mixer->load_clip("low"));
    mixer->finish_making();
    play_for(*mixer, 0.3);
    mixer->play_music(mixer->load_clip("high"), MusicTransition::CrossFade, 1.0);
    mixer->finish_making();
    const std::uint64_t fade_start = mixer->frames_mixed();
    play_for(*mixer, 1.4);
    EXPECT_EQ(mixer->music_voices_playing(), 1) << "the faded-out voice is halted on the device";
    EXPECT_EQ(mixer->clips_held(), 1u) << "and its tune let go";
    mixer.reset();

    const std::vector<std::int16_t> heard = capture.heard(static_cast<std::size_t>(fade_start));
    constexpr std::size_t window = 2205;  // 50 ms
    auto levels_at = [&](double seconds) {
        const auto first = static_cast<std::size_t>(seconds * AudioClip::sample_rate);
        return std::pair{level_at(heard, first, window, 440.0), level_at(heard, first, window, 659.255)};
    };
    ASSERT_GT(heard.size(), static_cast<std::size_t>(1.3 * AudioClip::sample_rate));
    const auto [low_after, high_after] = levels_at(1.15);
    const auto [low_mid, high_mid] = levels_at(0.475);
    const double full = low_mid + high_mid;  // the two together stay at one voice's level
    EXPECT_GT(full, 0.1);
    EXPECT_NEAR(low_mid / full, 0.5, 0.15);
    EXPECT_NEAR(high_mid / full, 0.5, 0.15);
    EXPECT_LT(low_after, 0.05 * full);
    EXPECT_NEAR(high_after, full, 0.2 * full);
    // Falling all the way: a quarter in, more of the old; three quarters in, more of the new.
    EXPECT_GT(levels_at(0.225).first, levels_at(0.225).second);
    EXPECT_LT(levels_at(0.725).first, levels_at(0.725).second);
}

// Tunes are made on the mixer's own thread: a request returns at once, and
// its transition begins when the tune can be heard.
TEST_F(AudioMixerTest, MusicAskedForStartsWithItsTransitionOnceItsTuneIsMade) {
    ScopedAudioDriver driver("dummy");
    std::string error;
    auto mixer = MixerAudio::open(testing::test_setup(log), log, error);
    ASSERT_NE(mixer, nullptr) << error;
    const AudioClipHandle calm = mixer->load_clip("calm");
    mixer->play_music(calm, MusicTransition::FadeOutThenIn, 0.5);
    EXPECT_EQ(mixer->waiting_music(), calm);
    EXPECT_EQ(mixer->current_music(), calm);
    EXPECT_TRUE(mixer->is_music_playing());
    EXPECT_EQ(mixer->music_voices_playing(), 0) << "nothing to play yet";
    mixer->update(0.3);  // time spent waiting is no part of the fade
    EXPECT_FALSE(mixer->music().in_transition());

    mixer->finish_making();
    mixer->update(0.1);
    EXPECT_EQ(mixer->waiting_music(), nullptr);
    EXPECT_EQ(mixer->music_voices_playing(), 1);
    EXPECT_TRUE(mixer->music().in_transition());
    EXPECT_NEAR(mixer->music().elapsed(), 0.1, 1e-9);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(AudioMixerTest, ANewerMusicRequestSupersedesOneStillBeingMade) {
    ScopedAudioDriver driver("dummy");
    std::string error;
    auto mixer = MixerAudio::open(testing::test_setup(log), log, error);
    ASSERT_NE(mixer, nullptr) << error;
    const AudioClipHandle calm = mixer->load_clip("calm"), busy = mixer->load_clip("busy");
    mixer->play_music_now(calm);
    mixer->play_music(busy, MusicTransition::CrossFade, 0.2);
    mixer->finish_making();
    mixer->update(0.5);
    EXPECT_EQ(mixer->current_music(), busy);
    for (const MusicVoice& v : mixer->music().voices()) EXPECT_NE(v.clip, calm) << "the superseded tune played";
    EXPECT_EQ(mixer->clips_held(), 1u) << "the superseded tune is not kept";

    // Back to the tune playing while another is still being made: nothing changes.
    mixer->play_music_now(calm);
    mixer->play_music_now(busy);
    EXPECT_EQ(mixer->waiting_music(), nullptr);
    EXPECT_EQ(mixer->current_music(), busy);
    mixer->finish_making();
    mixer->update(0.1);
    EXPECT_EQ(mixer->clips_held(), 1u);
}

TEST_F(AudioMixerTest, WithoutASoundDeviceTheFactoryFallsBackToSilence) {
    ScopedAudioDriver driver("no-such-driver");
    auto audio = open_audio_service(testing::test_setup(log), AudioOutput::Mixer, log);
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "No sound device ("), 1u);
    // It is a whole service still.
    EXPECT_NE(audio->load_clip("pop"), nullptr);
}

TEST_F(AudioMixerTest, OpensInTheBackgroundAndStartsTheMusicAskedForMeanwhile) {
    ScopedAudioDriver driver("dummy");
    auto mixer = MixerAudio::unopened(testing::test_setup(log), log);
    mixer->play_music_now(mixer->load_clip("calm"));
    mixer->play_sound_effect(mixer->load_clip("pop"));  // nothing to play it on yet: not heard
    EXPECT_EQ(mixer->device(), MixerAudio::Device::Unopened);
    EXPECT_EQ(mixer->effects_playing(), 0);

    mixer->begin_opening_device();
    for (int i = 0; i < 500 && mixer->device() == MixerAudio::Device::Opening; ++i) {
        mixer->update(0.01);
        SDL_Delay(2);
    }
    ASSERT_EQ(mixer->device(), MixerAudio::Device::Open);
    mixer->finish_making();  // the tune is made once the device is open
    mixer->update(0.01);
    EXPECT_EQ(mixer->music_voices_playing(), 1) << "the music asked for before the device opened plays";
    mixer->play_sound_effect(mixer->load_clip("pop"));
    EXPECT_EQ(mixer->effects_playing(), 1);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(AudioMixerTest, WithNoDeviceTheBackgroundOpenLeavesASilentServiceAndOneWarning) {
    ScopedAudioDriver driver("no-such-driver");
    auto audio = open_audio_service(testing::test_setup(log), AudioOutput::MixerLater, log);
    auto* mixer = dynamic_cast<MixerAudio*>(audio.get());
    ASSERT_NE(mixer, nullptr);
    mixer->begin_opening_device();
    mixer->finish_opening();
    EXPECT_EQ(mixer->device(), MixerAudio::Device::Missing);
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "No sound device ("), 1u);
    // Still a whole service, just silent.
    mixer->play_music_now(mixer->load_clip("calm"));
    mixer->play_sound_effect(mixer->load_clip("pop"));
    mixer->update(0.1);
    EXPECT_EQ(mixer->current_music()->name, "calm");
    EXPECT_EQ(mixer->effects_playing(), 0);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioMixerTest, TheSilentOutputNeedsNoDevice) {
    auto audio = open_audio_service(testing::test_setup(log), AudioOutput::Silent, log);
    EXPECT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine
