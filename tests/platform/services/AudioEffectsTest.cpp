/*
 * Exercises one-shot and timed sound effects, their call-backs and the playlist on the silent
 * service, then a scene component that plays one-shots through the world's service pointer. No
 * sound device is needed: the silent service lists the effects it would have played, with volume,
 * length and start time, and the tests read that list. The tests step the clock themselves with
 * update, so the moment a call-back is due follows from the frame lengths.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/services/AudioSource.h"
#include "platform/services/SilentAudio.h"
#include "tests/platform/services/AudioTestSounds.h"

namespace engine {
namespace {

class AudioEffectsTest : public ::testing::Test {
protected:
    AudioEffectsTest() { log.set_echo(false); }

    // Declared before the service and the clips, because members are built in this order and the
    // service takes the log in its constructor.
    Log log;
    SilentAudio audio{testing::test_setup(log), log};
    AudioClipHandle pop = audio.load_clip("pop");
    AudioClipHandle long_clip = audio.load_clip("long");
};

TEST_F(AudioEffectsTest, AMissingClipIsAnErrorAndNothing) {
    EXPECT_EQ(audio.load_clip("GameMusic"), nullptr);
    EXPECT_EQ(log.count_prefix(LogLevel::Error, "Audio clip not found: GameMusic"), 1u);
    // What the game then does with the missing clip changes nothing.
    audio.play_sound_effect(nullptr);
    audio.play_timed_sound_effect(nullptr, 1, false, [] { FAIL() << "no clip, no call-back"; });
    audio.play_music(nullptr, MusicTransition::CrossFade, 2);
    // Two seconds go past the one second asked for above, so a call-back wrongly kept for the
    // missing clip would run here and fail the test.
    audio.update(2);
    EXPECT_TRUE(audio.effects().empty());
    EXPECT_FALSE(audio.is_music_playing());
}

TEST_F(AudioEffectsTest, AnEffectIsPlayedAtTheEffectVolumeAndMutedEffectsAreNot) {
    audio.update(0.5);
    audio.play_sound_effect(pop);
    ASSERT_EQ(audio.effects().size(), 1u);
    const PlayedEffect& e = audio.effects().back();
    EXPECT_EQ(e.clip, "pop");
    EXPECT_FLOAT_EQ(e.volume, 1);
    EXPECT_DOUBLE_EQ(e.time, 0.5);
    EXPECT_NEAR(e.seconds, 0.1, 1e-4);

    audio.set_preferences({.music_volume = 1, .effect_volume = 0.25f, .music_on = true, .effects_on = true});
    audio.play_sound_effect(pop);
    EXPECT_FLOAT_EQ(audio.effects().back().volume, 0.25f);

    audio.set_preferences({.music_volume = 1, .effect_volume = 0.25f, .music_on = true, .effects_on = false});
    audio.play_sound_effect(pop);
    // Still two after three requests: a muted effect is left out of the list, not listed at volume
    // 0.
    EXPECT_EQ(audio.count_effects("pop"), 2u);
}

TEST_F(AudioEffectsTest, ATimedEffectIsCutAndCallsBackWhenItsTimeIsUp) {
    std::vector<double> called_at;
    audio.play_timed_sound_effect(long_clip, 2.36, false, [&] { called_at.push_back(audio.clock()); });
    ASSERT_EQ(audio.effects().size(), 1u);
    EXPECT_DOUBLE_EQ(audio.effects().back().seconds, 2.36);
    EXPECT_FALSE(audio.effects().back().exclusive);

    // 140 frames end at 2.333 s, just short of 2.36. The ten after them reach 2.5 s, and the
    // call-back falls due in the 142nd frame, at about 2.367 s, which is why the time is checked
    // to within one frame.
    for (int frame = 0; frame < 140; ++frame) audio.update(1.0 / 60);  // 2.33 s
    EXPECT_TRUE(called_at.empty());
    for (int frame = 0; frame < 10; ++frame) audio.update(1.0 / 60);
    ASSERT_EQ(called_at.size(), 1u);
    EXPECT_NEAR(called_at[0], 2.36, 1.0 / 60);

    // A clip shorter than the time plays whole; no time given means its own length.
    audio.play_timed_sound_effect(pop, 5, true, {});
    EXPECT_NEAR(audio.effects().back().seconds, 0.1, 1e-4);
    EXPECT_TRUE(audio.effects().back().exclusive);
    audio.play_timed_sound_effect(long_clip, 0, false, {});
    EXPECT_NEAR(audio.effects().back().seconds, 3, 1e-4);
}

TEST_F(AudioEffectsTest, ACallBackRunsEvenMutedAndMayStartTheNextEffect) {
    audio.set_preferences({.music_volume = 1, .effect_volume = 1, .music_on = true, .effects_on = false});
    int chain = 0;
    // A std::function, not auto, so that the lambda can name itself. It is captured by reference
    // and must outlive the updates below.
    std::function<void()> next = [&] {
        if (++chain < 3) audio.play_timed_sound_effect(pop, 0.5, false, next);
    };
    audio.play_timed_sound_effect(pop, 0.5, false, next);
    // Each update runs one link of the chain: the call-back starts an effect of another 0.5 s,
    // which must not use up time from the update that started it. The third link starts nothing,
    // so the count stops at 3.
    audio.update(0.5);
    EXPECT_EQ(chain, 1) << "a call-back started during update waits for its own time";
    audio.update(0.5);
    audio.update(0.5);
    EXPECT_EQ(chain, 3);
    EXPECT_TRUE(audio.effects().empty());
}

TEST_F(AudioEffectsTest, AfterShutdownNoCallBackRuns) {
    bool called = false;
    audio.play_timed_sound_effect(pop, 0.2, false, [&] { called = true; });
    audio.shutdown();
    audio.update(1);
    EXPECT_FALSE(called);
}

TEST_F(AudioEffectsTest, ThePlaylistIsTheFolderAndIsKeptWhenAFolderIsEmpty) {
    EXPECT_EQ(audio.load_playlist("Jingles"), 2);
    ASSERT_EQ(audio.playlist_size(), 2);
    EXPECT_EQ(audio.playlist_entry(0)->name, "Jingles/one");
    EXPECT_EQ(audio.playlist_entry(1)->name, "Jingles/two");

    // This folder yields no sounds, so the two entries loaded above must survive, with a warning
    // to say so.
    EXPECT_EQ(audio.load_playlist("Playlist"), 0);
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "No sounds in folder Playlist; the playlist is unchanged"), 1u);
    EXPECT_EQ(audio.playlist_size(), 2);

    // With two entries the valid indexes are 0 and 1. One past the end and a negative index both
    // give null and one warning each.
    EXPECT_EQ(audio.playlist_entry(2), nullptr);
    EXPECT_EQ(audio.playlist_entry(-1), nullptr);
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "No playlist entry "), 2u);

    audio.clear_playlist();
    EXPECT_EQ(audio.playlist_size(), 0);
    EXPECT_EQ(audio.playlist_entry(0), nullptr);
}

// The game's one-shot sounds go through a source in the scene.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        world.log().set_echo(false);
        // Members are built before this body runs, so the service declared below already exists
        // when the world is pointed at it.
        world.services().audio = &audio;
        world.tick(0);
    }
    World world;
    SilentAudio audio{testing::test_setup(world.log()), world.log()};
    GameObject& holder = world.create("controller");
    AudioSource& source = holder.add<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysOneShotsThroughTheWorldsService) {
    source.play_one_shot(audio.load_clip("pop"));
    source.play_one_shot(nullptr);
    EXPECT_EQ(audio.effects().size(), 1u);
    EXPECT_EQ(audio.count_effects("pop"), 1u);
}

TEST_F(AudioSourceTest, IsQuietWithoutAServiceOrOutOfPlay) {
    const AudioClipHandle pop = audio.load_clip("pop");
    // Each cause of silence is tried alone: the one before it is undone first, so no check passes
    // because of another cause.
    holder.set_active(false);
    source.play_one_shot(pop);
    holder.set_active(true);
    source.set_enabled(false);
    source.play_one_shot(pop);
    source.set_enabled(true);
    world.services().audio = nullptr;
    source.play_one_shot(pop);
    EXPECT_TRUE(audio.effects().empty());
}

TEST_F(AudioSourceTest, ADestroyedSourceIsGoneForThoseWhoHeldIt) {
    Ref<AudioSource> held = &source;
    // From here on only the Ref may be asked about the component. The plain reference in the
    // fixture does not learn that its object is gone.
    world.destroy(source);
    world.tick(0);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(holder.get<AudioSource>(), nullptr);
}

}  // namespace
}  // namespace engine
