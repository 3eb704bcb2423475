/*
 * Runs the options menu against a real settings file and checks what the player sees, hears and
 * feels. start_game() rebuilds the store, the audio service, the vibration switch and the scene on
 * one temporary file, so calling it twice in a test stands for a restart. The choices go in
 * through the menu's methods and are then read back from the widgets, from the audio preferences
 * and from the file itself. The tests tick no frames, so everything they check has already
 * happened when a call returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "levels/OptionsMenu.h"
#include "platform/core/World.h"
#include "platform/services/RecordingVibration.h"
#include "platform/services/SilentAudio.h"
#include "platform/services/SwitchedVibration.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiText.h"
#include "tests/progress/TempFolder.h"

namespace game::test {
namespace {

// The options menu on a settings file, opened as a game start would: the
// store, the audio service reading it, the vibration behind its switch.
class OptionsMenuTest : public ::testing::Test {
protected:
    // Warnings are still recorded for the tests to count with echo off. The services write to log,
    // while the world has a log of its own, hence the two calls.
    OptionsMenuTest() {
        log.set_echo(false);
        world.log().set_echo(false);
    }

    // Tears down in order of use: the world and the audio service go before emplace() destroys the
    // store they were given a pointer to. The vibration switch is replaced right after the store,
    // before anything in the new world can call it.
    void start_game() {
        world.shutdown();
        audio.reset();
        settings.emplace(engine::SettingsStore::open(folder / "settings.json", log));
        engine::AudioSetup setup;
        setup.sounds = engine::SoundLibrary::from_json(
            R"({"button": {"wave": "square", "freq": 900, "seconds": 0.03}})", "sounds", log);
        // The audio service gets a pointer to the store, not a store of its own, so the menu and
        // the sounds work on the same values.
        setup.settings = &*settings;
        audio = std::make_unique<engine::SilentAudio>(std::move(setup), log);
        vibration.emplace(device, *settings);
        world.services().audio = audio.get();
        world.services().settings = &*settings;
        world.services().vibration = &*vibration;
        // The menu's fields are wired inside the build call. The tests read the sliders and texts
        // straight after start_game(), so they must be filled by the time build() returns.
        world.build([&] {
            auto& o = world.create("Options Menu");
            menu = &o.add<OptionsMenu>();
            music = &world.create("Music Slider", &o).add<engine::Slider>();
            effects = &world.create("Effects Slider", &o).add<engine::Slider>();
            music_text = &world.create("Music Switch", &o).add<engine::UiText>();
            effects_text = &world.create("Effects Switch", &o).add<engine::UiText>();
            vibration_text = &world.create("Vibration Switch", &o).add<engine::UiText>();
            menu->musicSlider = music;
            menu->effectsSlider = effects;
            menu->musicSwitchText = music_text;
            menu->effectsSwitchText = effects_text;
            menu->vibrationSwitchText = vibration_text;
        });
    }
    // Members are destroyed in reverse order: the world first, then the vibration switch and the
    // audio service, then the store they point to, and the folder holding the file last. Moving
    // the world or the store would leave pointers to dead objects during destruction.
    TempFolder folder;
    engine::Log log;
    std::optional<engine::SettingsStore> settings;
    std::unique_ptr<engine::SilentAudio> audio;
    engine::RecordingVibration device;
    std::optional<engine::SwitchedVibration> vibration;
    engine::World world;
    OptionsMenu* menu = nullptr;
    engine::Slider *music = nullptr, *effects = nullptr;
    engine::UiText *music_text = nullptr, *effects_text = nullptr, *vibration_text = nullptr;
};

TEST_F(OptionsMenuTest, ANewPlayerSeesFullVolumesAndEverythingOn) {
    start_game();
    EXPECT_FLOAT_EQ(music->value(), 1);
    EXPECT_FLOAT_EQ(effects->value(), 1);
    EXPECT_EQ(music_text->text, "On");
    EXPECT_EQ(effects_text->text, "On");
    EXPECT_EQ(vibration_text->text, "On");
}

// Each change is in the file at once, so not even a crash loses it.
TEST_F(OptionsMenuTest, ChoicesAreStoredAtOnceAndFoundAfterARestart) {
    start_game();
    // The two volumes differ from each other and from the default of 1, so a mixed-up key or a
    // value that was not stored would show after the restart.
    menu->SetMusicVolume(0.25f);
    menu->SetEffectsVolume(0.6f);
    menu->ToggleEffects();
    menu->ToggleVibration();
    EXPECT_EQ(effects_text->text, "Off");
    EXPECT_EQ(vibration_text->text, "Off");
    // A second store is opened on the file while the first is still alive. It finds 0.25 only if
    // the change was written by the call itself and not when the first store closes.
    EXPECT_FLOAT_EQ(engine::SettingsStore::open(folder / "settings.json", log).get_float("BGMVol"), 0.25f);

    start_game();
    EXPECT_FLOAT_EQ(audio->preferences().music_volume, 0.25f);
    EXPECT_FLOAT_EQ(audio->preferences().effect_volume, 0.6f);
    EXPECT_FALSE(audio->preferences().effects_on);
    EXPECT_TRUE(audio->preferences().music_on);
    EXPECT_FLOAT_EQ(music->value(), 0.25f);
    EXPECT_EQ(effects_text->text, "Off");
    EXPECT_EQ(vibration_text->text, "Off");
    // The fallback 7 is neither on nor off. Getting 0 therefore proves that the key is in the file
    // and holds "off", where a missing key would give 7.
    EXPECT_EQ(settings->get_int("SFXMute", 7), 0);
    EXPECT_EQ(settings->get_int("Vibration", 7), 0);
}

TEST_F(OptionsMenuTest, SwitchesSilenceTheMusicTheEffectsAndTheBuzz) {
    start_game();
    menu->ToggleMusic();
    EXPECT_FALSE(audio->preferences().music_on);
    EXPECT_EQ(music_text->text, "Off");
    // The click follows the change: the effects' own switch is heard going on, not off.
    menu->ToggleEffects();
    // The one click counted here is from ToggleMusic(). Switching the effects off makes no sound
    // because the change comes first; switching them on again is heard, which makes two.
    EXPECT_EQ(audio->count_effects("button"), 1u);
    menu->ToggleEffects();
    EXPECT_EQ(audio->count_effects("button"), 2u);

    menu->ToggleVibration();
    // Called through the world's service, as game code would do it. The switch holds the buzz
    // back, so the device behind it still counts 0.
    world.services().vibration->vibrate();
    EXPECT_EQ(device.count(), 0);
    menu->ToggleVibration();  // back on, with a buzz to show it
    EXPECT_EQ(device.count(), 1);
}

// Covers a number out of range and values of the wrong type. 3.5 is held to the top volume of 1,
// while the text "loud", the float in BGMMute and the text "yes" are ignored, leaving the default
// of full volume or "On".
TEST_F(OptionsMenuTest, DamagedStoredValuesAreHeldOrIgnoredWithAWarning) {
    {
        // The inner block ends this store's life before start_game() opens the same file, so the
        // damaged values reach the game from disk.
        auto store = engine::SettingsStore::open(folder / "settings.json", log);
        store.set_float("BGMVol", 3.5f);
        store.set_string("SFXVol", "loud");
        store.set_float("BGMMute", 0.0f);
        store.set_string("Vibration", "yes");
    }
    start_game();
    EXPECT_FLOAT_EQ(audio->preferences().music_volume, 1);
    EXPECT_FLOAT_EQ(audio->preferences().effect_volume, 1);
    EXPECT_TRUE(audio->preferences().music_on);
    EXPECT_EQ(vibration_text->text, "On");
    // One warning for each key, in the services' log. The first prefix includes the stored 3.5, so
    // the message must name the bad value as well as the key.
    for (const char* key : {"BGMVol 3.5", "SFXVol", "BGMMute"})
        EXPECT_EQ(log.count_prefix(engine::LogLevel::Warning, std::string("Settings: ") + key), 1u) << key;
    // The warning about the vibration lands in the world's log, not in the one the sound keys use.
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Warning, "Settings: Vibration"), 1u);
    // A change puts sound values back in the file.
    menu->ToggleVibration();
    // The ignored text counted as on, so one toggle means off and 0 replaces "yes" in the file.
    EXPECT_EQ(settings->get_int("Vibration", 7), 0);
}

}  // namespace
}  // namespace game::test
