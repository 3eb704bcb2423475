/*
 * Checks that a world object carrying AudioServiceObject silences the game while it is inactive.
 * The player's switches come back when it is active again or when the world shuts down. The
 * fixture puts the service into the world before it adds the component, which finds it there.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/services/AudioServiceObject.h"
#include "platform/services/SilentAudio.h"
#include "tests/platform/services/AudioTestSounds.h"

namespace engine {
namespace {

struct AudioServiceObjectTest : ::testing::Test {
    AudioServiceObjectTest() {
        log.set_echo(false);
        world.log().set_echo(false);
        world.services().audio = &audio;
        object = &world.create("Audio Manager");
        object->add<AudioServiceObject>();
    }
    Log log;
    // Declared before the world so that it is destroyed after it, and the component can still
    // reach it while the world goes down.
    SilentAudio audio{testing::test_setup(log), log};
    World world;
    GameObject* object = nullptr;
};

TEST_F(AudioServiceObjectTest, OffSilencesTheGameAndOnBringsBackThePlayersSettings) {
    audio.set_preferences({.music_volume = 0.5f, .effect_volume = 0.7f, .music_on = true, .effects_on = false});
    object->set_active(false);
    EXPECT_FALSE(audio.preferences().music_on);
    EXPECT_FALSE(audio.preferences().effects_on);
    audio.play_sound_effect(audio.load_clip("pop"));
    EXPECT_EQ(audio.count_effects("pop"), 0u);

    // A volume changed meanwhile stays; the switches come back as they were.
    AudioPreferences changed = audio.preferences();
    // This copy has both switches off, because it was read during the silence. Setting it must not
    // replace the remembered switches.
    changed.effect_volume = 0.2f;
    audio.set_preferences(changed);
    object->set_active(true);
    EXPECT_EQ(audio.preferences(),
              (AudioPreferences{.music_volume = 0.5f, .effect_volume = 0.2f, .music_on = true, .effects_on = false}));
}

TEST_F(AudioServiceObjectTest, LeavingTheSceneWhileItIsOffEndsTheSilence) {
    object->set_active(false);
    // The object is never made active again, so shutdown itself has to undo the silence.
    world.shutdown();
    EXPECT_TRUE(audio.preferences().music_on);
    EXPECT_TRUE(audio.preferences().effects_on);
}

}  // namespace
}  // namespace engine
