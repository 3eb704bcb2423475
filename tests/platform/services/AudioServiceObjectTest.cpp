/*
 * Checks that switching a scene object off and on lowers and restores the music of the audio
 * service the world points to. The object carries a component, and the tests act only on the
 * object or the world, then read the service's lowered flag, voices and effects.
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
    SilentAudio audio{testing::test_setup(log), log};
    // Declared after the service, so it is destroyed first and the service it points to outlives
    // it.
    World world;
    GameObject* object = nullptr;
};

// Off lowers the music and leaves the effects and the player's settings be;
// on brings the music back to the player's volume.
TEST_F(AudioServiceObjectTest, OffLowersTheMusicAndOnBringsItBack) {
    const AudioPreferences prefs{.music_volume = 0.5f, .effect_volume = 0.7f, .music_on = true, .effects_on = true};
    audio.set_preferences(prefs);
    audio.play_music_now(audio.load_clip("calm"));
    object->set_active(false);
    EXPECT_TRUE(audio.music_lowered());
    EXPECT_FLOAT_EQ(audio.voices()[0].volume, 0.5f * AudioService::lowered_music_share);
    audio.play_sound_effect(audio.load_clip("pop"));
    ASSERT_EQ(audio.count_effects("pop"), 1u);
    EXPECT_FLOAT_EQ(audio.effects().back().volume, 0.7f);
    EXPECT_EQ(audio.preferences(), prefs);

    object->set_active(true);
    EXPECT_FALSE(audio.music_lowered());
    EXPECT_FLOAT_EQ(audio.voices()[0].volume, 0.5f);
}

TEST_F(AudioServiceObjectTest, LeavingTheSceneWhileItIsOffBringsTheMusicBack) {
    object->set_active(false);
    // The object is never switched on again, so leaving the scene must itself undo the lowering;
    // otherwise the service, which lives on, would stay quiet.
    world.shutdown();
    EXPECT_FALSE(audio.music_lowered());
}

}  // namespace
}  // namespace engine
