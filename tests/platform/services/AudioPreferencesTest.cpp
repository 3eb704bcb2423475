/*
 * Checks how the audio service reads its volumes and switches from the settings store when it
 * starts, and writes them back when it ends. Tests fill the in-memory store, build a service on it
 * with start(), and look at its preferences or at what it left in the store. The write comes with
 * the end of the service, so the lifetime of the pointer from start() decides when the store
 * changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/services/SilentAudio.h"
#include "platform/storage/SettingsStore.h"
#include "tests/platform/services/AudioTestSounds.h"

namespace engine {
namespace {

class AudioPreferencesTest : public ::testing::Test {
protected:
    AudioPreferencesTest() { log.set_echo(false); }

    // A service on the store with `config`, as the game makes it.
    std::unique_ptr<SilentAudio> start(AudioConfig config = {}) {
        AudioSetup setup = testing::test_setup(log);
        // The setup holds a plain pointer to the fixture's store, so a service must end before the
        // fixture does. The tests keep it in a local or a temporary.
        setup.settings = &store;
        setup.config = config;
        return std::make_unique<SilentAudio>(std::move(setup), log);
    }

    Log log;
    SettingsStore store = SettingsStore::in_memory(log);
};

TEST_F(AudioPreferencesTest, AbsentKeysGiveTheConfiguredValues) {
    EXPECT_EQ(start()->preferences(), AudioPreferences{});  // 1, 1, on, on
    // Without this the second start would find 1, 1, on, on in the store and never use
    // config.defaults.
    store.delete_all();                                     // that service wrote its values back when it ended
    AudioConfig config;
    config.defaults = {.music_volume = 0.6f, .effect_volume = 0.7f, .music_on = false, .effects_on = true};
    EXPECT_EQ(start(config)->preferences(), config.defaults);
}

TEST_F(AudioPreferencesTest, StoredValuesAreReadWhenTheServiceStarts) {
    store.set_float("BGMVol", 0.25f);
    store.set_float("SFXVol", 0.5f);
    // The two Mute keys hold the switch itself: 0 is off and non-zero is on, so 0 here gives
    // music_on == false.
    store.set_int("BGMMute", 0);
    store.set_int("SFXMute", 7);  // any non-zero value is on
    const AudioPreferences p = start()->preferences();
    EXPECT_FLOAT_EQ(p.music_volume, 0.25f);
    EXPECT_FLOAT_EQ(p.effect_volume, 0.5f);
    EXPECT_FALSE(p.music_on);
    EXPECT_TRUE(p.effects_on);
}

TEST_F(AudioPreferencesTest, StoredValuesThatAreNotVolumesFallBack) {
    // A value of the wrong type gives way to the configured one, while a number out of range is
    // pulled to the nearest limit: 3.5 becomes 1, not 0.8.
    store.set_string("BGMVol", "loud");
    store.set_float("SFXVol", 3.5f);
    // A float under a switch key counts as the wrong type too, so this 0 does not turn the music
    // off.
    store.set_float("BGMMute", 0.0f);
    store.set_string("SFXMute", "0");
    AudioConfig config;
    config.defaults = {.music_volume = 0.8f, .effect_volume = 0.8f, .music_on = true, .effects_on = true};
    const AudioPreferences p = start(config)->preferences();
    EXPECT_FLOAT_EQ(p.music_volume, 0.8f);
    EXPECT_FLOAT_EQ(p.effect_volume, 1.0f);  // held to 1
    EXPECT_TRUE(p.music_on);
    EXPECT_TRUE(p.effects_on);

    store.set_float("BGMVol", std::nanf(""));
    EXPECT_FLOAT_EQ(start(config)->preferences().music_volume, 0.8f);
}

TEST_F(AudioPreferencesTest, TheyAreWrittenBackWhenTheServiceEnds) {
    {
        auto audio = start();
        EXPECT_FALSE(store.has_key("BGMVol"));  // nothing is written while it runs
        audio->set_preferences({.music_volume = 0.3f, .effect_volume = 0.9f, .music_on = true, .effects_on = false});
    }
    EXPECT_FLOAT_EQ(store.get_float("BGMVol"), 0.3f);
    EXPECT_FLOAT_EQ(store.get_float("SFXVol"), 0.9f);
    // The -1 stands for a missing key, so a stored 0 cannot be mistaken for one that was never
    // written.
    EXPECT_EQ(store.get_int("BGMMute", -1), 1);
    EXPECT_EQ(store.get_int("SFXMute", -1), 0);
    // And the next start reads them again.
    EXPECT_EQ(start()->preferences(),
              (AudioPreferences{.music_volume = 0.3f, .effect_volume = 0.9f, .music_on = true, .effects_on = false}));
}

TEST_F(AudioPreferencesTest, UnchangedSwitchesKeepTheirStoredValue) {
    store.set_int("SFXMute", 7);
    // Starts a service and ends it at once. 7 already means on, so it must not be rewritten as 1.
    start().reset();
    EXPECT_EQ(store.get_int("SFXMute"), 7);
}

TEST_F(AudioPreferencesTest, IgnoringStoredVolumesUsesTheConfiguredOnesAndLeavesTheStoredAlone) {
    store.set_float("BGMVol", 0.1f);
    store.set_float("SFXVol", 0.2f);
    store.set_int("BGMMute", 0);
    AudioConfig config;
    // This covers both directions for the volumes, reading and writing, but leaves the switches
    // working as usual.
    config.ignore_stored_volumes = true;
    config.defaults.music_volume = 0.75f;
    {
        auto audio = start(config);
        const AudioPreferences p = audio->preferences();
        EXPECT_FLOAT_EQ(p.music_volume, 0.75f);
        EXPECT_FLOAT_EQ(p.effect_volume, 1.0f);
        EXPECT_FALSE(p.music_on) << "the switches are still read";
        audio->set_preferences({.music_volume = 0.5f, .effect_volume = 0.5f, .music_on = true, .effects_on = true});
    }
    EXPECT_FLOAT_EQ(store.get_float("BGMVol"), 0.1f);
    EXPECT_FLOAT_EQ(store.get_float("SFXVol"), 0.2f);
    // The switch went from 0 to 1 although both volumes kept their stored values.
    EXPECT_EQ(store.get_int("BGMMute"), 1);
}

TEST_F(AudioPreferencesTest, WithoutAStoreTheConfiguredValuesAreUsedAndNothingIsKept) {
    AudioSetup setup = testing::test_setup(log);
    setup.config.defaults.effect_volume = 0.4f;
    SilentAudio audio(std::move(setup), log);
    EXPECT_FLOAT_EQ(audio.preferences().effect_volume, 0.4f);
    audio.shutdown();
    EXPECT_EQ(store.size(), 0u);
}

}  // namespace
}  // namespace engine
