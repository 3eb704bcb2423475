#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/AudioServiceFactory.h"
#include "platform/services/MixerAudio.h"
#include "platform/services/SilentAudio.h"
#include "tests/platform/services/AudioTestSounds.h"

namespace engine {
namespace {

// SDL picks its sound driver from SDL_AUDIODRIVER when the audio starts.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (old_)
            ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

private:
    std::optional<std::string> old_;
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
    mixer->play_timed_sound_effect(mixer->load_clip("long"), 0.5, true, {});
    EXPECT_EQ(mixer->effects_playing(), 1) << "the exclusive effect stopped the other";

    mixer->play_music_now(mixer->load_clip("calm"));
    mixer->play_music(mixer->load_clip("busy"), MusicTransition::CrossFade, 0.1);
    for (int i = 0; i < 10; ++i) {
        mixer->update(0.02);
        SDL_Delay(2);  // let the device's thread mix a little meanwhile
    }
    EXPECT_FALSE(mixer->music().in_transition());
    EXPECT_EQ(mixer->current_music()->name, "busy");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    // One mixer per process: a second is refused while the first is open.
    std::string second_error;
    EXPECT_EQ(MixerAudio::open(testing::test_setup(log), log, second_error), nullptr);
    EXPECT_EQ(second_error, "the mixer is already open");

    // Closed, it opens again.
    mixer.reset();
    EXPECT_NE(MixerAudio::open(testing::test_setup(log), log, error), nullptr) << error;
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
    EXPECT_TRUE(Mix_Playing(0) || Mix_Playing(1)) << "the music asked for before the device opened plays";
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
