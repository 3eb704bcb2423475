/*
 * Steps the silent service's music through immediate changes, cross-fades and fades out then in,
 * and checks how loud each clip is on the way. A test asks for music, moves time on with update,
 * then reads the voices, the fader's phase and the clip that is current, waiting or being faded
 * to. Current music means what the music is to become, so during a fade it can differ from the
 * loudest clip. A request made during a fade waits for its end, while play-now cuts the fade and
 * drops the waiting request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/services/SilentAudio.h"
#include "tests/platform/services/AudioTestSounds.h"

namespace engine {
namespace {

// The music of the silent service, stepped in frames of real time.
class AudioMusicTest : public ::testing::Test {
protected:
    AudioMusicTest() { log.set_echo(false); }

    // Steps the service in frames, shortening the last one so the total is exact: run(0.025) gives
    // 0.01, 0.01 and 0.005. The small limit in the loop keeps a rounding remainder from adding one
    // more frame.
    void run(double seconds, double frame = 0.01) {
        for (; seconds > 1e-9; seconds -= frame) audio.update(std::min(frame, seconds));
    }
    // What each clip sounds at right now (0 when not heard).
    float heard(const AudioClipHandle& clip) const {
        float volume = 0;
        for (const auto& v : audio.voices())
            if (v.clip == clip) volume += v.volume;
        return volume;
    }
    std::size_t warnings() const { return log.count_prefix(LogLevel::Warning, ""); }

    Log log;
    SilentAudio audio{testing::test_setup(log), log};
    AudioClipHandle calm = audio.load_clip("calm");
    AudioClipHandle busy = audio.load_clip("busy");
    AudioClipHandle finale = audio.load_clip("finale");
};

TEST_F(AudioMusicTest, ImmediateReplacesTheMusicAtOnce) {
    EXPECT_FALSE(audio.is_music_playing());
    // The 0.2 seconds have no effect here: an immediate change is complete before any update.
    audio.play_music(calm, MusicTransition::Immediate, 0.2);
    EXPECT_TRUE(audio.is_music_playing());
    EXPECT_EQ(audio.current_music(), calm);
    EXPECT_FLOAT_EQ(heard(calm), 1);
    EXPECT_FALSE(audio.music().in_transition());

    audio.play_music(busy, MusicTransition::Immediate, 0.2);
    EXPECT_EQ(audio.current_music(), busy);
    EXPECT_FLOAT_EQ(heard(busy), 1);
    EXPECT_EQ(heard(calm), 0);
}

TEST_F(AudioMusicTest, CrossFadeMovesBothVoicesTogetherOverTheWholeTime) {
    audio.play_music_now(calm);
    audio.play_music(busy, MusicTransition::CrossFade, 0.3);
    EXPECT_EQ(audio.current_music(), busy);
    EXPECT_EQ(heard(busy), 0);  // started silent
    EXPECT_FLOAT_EQ(heard(calm), 1);

    // 0.15 of 0.3 seconds is halfway, so the old clip has fallen to 0.5 and the new one has risen
    // to 0.5. At 0.29 the fade is still under way, and the last 0.01 ends it.
    run(0.15);
    EXPECT_NEAR(heard(calm), 0.5, 1e-4);
    EXPECT_NEAR(heard(busy), 0.5, 1e-4);
    EXPECT_TRUE(audio.music().in_transition());
    EXPECT_EQ(audio.music().phase(), MusicFader::Phase::CrossFading);

    run(0.14);
    EXPECT_TRUE(audio.music().in_transition());
    run(0.01);
    EXPECT_FALSE(audio.music().in_transition());
    EXPECT_EQ(heard(calm), 0);
    EXPECT_FLOAT_EQ(heard(busy), 1);
    EXPECT_EQ(audio.loudest_music(), busy);
}

TEST_F(AudioMusicTest, FadeOutThenInSpendsHalfTheTimeOnEach) {
    audio.play_music_now(calm);
    audio.play_music(finale, MusicTransition::FadeOutThenIn, 0.6);
    EXPECT_EQ(audio.current_music(), finale);  // already what the music is becoming

    // Each half lasts 0.3 seconds, so 0.15 is halfway through the fade out and the new clip is
    // still silent. The phase turns at 0.3, and at 0.45 the new clip is halfway up.
    run(0.15);
    EXPECT_NEAR(heard(calm), 0.5, 1e-4);
    EXPECT_EQ(heard(finale), 0);
    EXPECT_EQ(audio.music().phase(), MusicFader::Phase::FadingOut);

    run(0.15);
    EXPECT_EQ(heard(calm), 0);
    EXPECT_EQ(audio.music().phase(), MusicFader::Phase::FadingIn);

    run(0.15);
    EXPECT_NEAR(heard(finale), 0.5, 1e-4);
    run(0.15);
    EXPECT_FLOAT_EQ(heard(finale), 1);
    EXPECT_FALSE(audio.music().in_transition());
}

TEST_F(AudioMusicTest, WithNothingPlayingAFadeBringsTheNewClipInOverTheWholeTime) {
    for (MusicTransition kind : {MusicTransition::FadeOutThenIn, MusicTransition::CrossFade}) {
        SilentAudio fresh(testing::test_setup(log), log);
        const AudioClipHandle clip = fresh.load_clip("calm");
        fresh.play_music(clip, kind, 0.5);
        fresh.update(0.25);
        // Half of the whole time gives half volume for both kinds, so a fade out then in spends no
        // time on fading out silence. The two voices are added because the test does not depend on
        // which one carries the clip.
        EXPECT_NEAR(fresh.voices()[0].volume + fresh.voices()[1].volume, 0.5, 1e-4) << to_string(kind);
        fresh.update(0.25);
        EXPECT_FALSE(fresh.music().in_transition());
    }
}

// A change asked for while a fade runs waits for it, then plays: the fade
// under way ends as it began, and the level that asked hears its own tune.
TEST_F(AudioMusicTest, ARequestDuringATransitionWaitsForItAndThenPlays) {
    audio.play_music_now(calm);
    audio.play_music(busy, MusicTransition::CrossFade, 2);
    run(1);
    audio.play_music(finale, MusicTransition::FadeOutThenIn, 0.4);
    EXPECT_EQ(warnings(), 0u);
    // Three answers differ while a request waits: the current and waiting music are the clip asked
    // for last, and the fader's target is still the clip of the running fade.
    EXPECT_EQ(audio.current_music(), finale) << "what the music is to become";
    EXPECT_EQ(audio.waiting_music(), finale);
    EXPECT_EQ(audio.music().target(), busy);
    EXPECT_NEAR(heard(busy), 0.5, 1e-4) << "the cross-fade goes on as it was";
    EXPECT_EQ(heard(finale), 0);

    // This second ends the two-second cross-fade, and only then does the waiting change start,
    // with the kind and the 0.4 seconds it was asked for with.
    run(1);
    EXPECT_EQ(audio.waiting_music(), nullptr);
    EXPECT_EQ(audio.music().target(), finale);
    EXPECT_EQ(audio.music().kind(), MusicTransition::FadeOutThenIn);
    run(0.4);
    EXPECT_FLOAT_EQ(heard(finale), 1);
    EXPECT_EQ(heard(busy), 0);
    EXPECT_EQ(heard(calm), 0);
}

// Of the requests made during one fade only the latest plays; asking for
// the clip the fade is going to calls off the one waiting.
TEST_F(AudioMusicTest, OnlyTheLatestRequestDuringATransitionPlays) {
    struct Case {
        const char* name;
        std::vector<AudioClipHandle> asked;  // during the fade to busy
        AudioClipHandle heard_after;
    };
    for (const Case& c :
         {Case{"the latest of two", {finale, calm}, calm}, Case{"back to the fade's own clip", {finale, busy}, busy},
          Case{"the one fading out", {calm}, calm}}) {
        SilentAudio fresh(testing::test_setup(log), log);
        fresh.play_music_now(calm);
        fresh.play_music(busy, MusicTransition::CrossFade, 1);
        fresh.update(0.5);
        for (const AudioClipHandle& clip : c.asked) fresh.play_music(clip, MusicTransition::CrossFade, 0.5);
        // Two seconds are more than enough: 0.5 is left of the running fade and a waiting one
        // takes another 0.5. In the last case the clip fading out is asked for again, which counts
        // as a real change and not as music already playing.
        for (int i = 0; i < 200; ++i) fresh.update(0.01);
        EXPECT_FALSE(fresh.music().in_transition()) << c.name;
        EXPECT_EQ(fresh.loudest_music(), c.heard_after) << c.name;
        EXPECT_EQ(fresh.waiting_music(), nullptr) << c.name;
    }
}

TEST_F(AudioMusicTest, PlayNowDuringATransitionCallsOffTheChangeWaiting) {
    audio.play_music_now(calm);
    audio.play_music(busy, MusicTransition::CrossFade, 1);
    run(0.5);
    audio.play_music(finale, MusicTransition::CrossFade, 1);
    audio.play_music_now(calm);
    EXPECT_EQ(audio.waiting_music(), nullptr);
    EXPECT_FALSE(audio.music().in_transition());
    // Long enough for a forgotten request to show itself: the old fade had 0.5 seconds left and
    // the waiting one would have taken 1 more.
    run(2);
    EXPECT_FLOAT_EQ(heard(calm), 1);
    EXPECT_EQ(heard(finale), 0);
}

TEST_F(AudioMusicTest, TheClipAlreadyPlayingAndNoClipAreIgnoredQuietly) {
    audio.play_music_now(calm);
    // Counted after the first start, so any repeat that restarts the same clip changes the number
    // even though the clip heard stays the same.
    const int starts = audio.music_starts();
    audio.play_music(calm, MusicTransition::CrossFade, 0.3);  // the same level music twice
    audio.play_music_now(calm);
    audio.play_music(nullptr, MusicTransition::FadeOutThenIn, 0.5);
    audio.play_music_now(nullptr);
    EXPECT_FALSE(audio.music().in_transition());
    EXPECT_EQ(audio.music_starts(), starts) << "the music was started again";
    EXPECT_EQ(audio.current_music(), calm);

    // The clip the music is fading to also counts as playing.
    audio.play_music(busy, MusicTransition::CrossFade, 1);
    audio.play_music(busy, MusicTransition::CrossFade, 1);
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(AudioMusicTest, PlayNowCutsATransition) {
    audio.play_music_now(calm);
    audio.play_music(busy, MusicTransition::FadeOutThenIn, 1);
    run(0.2);
    audio.play_music_now(finale);
    EXPECT_FALSE(audio.music().in_transition());
    EXPECT_FLOAT_EQ(heard(finale), 1);
    EXPECT_EQ(heard(calm), 0);
    EXPECT_EQ(heard(busy), 0);
}

TEST_F(AudioMusicTest, ATransitionOfNoTimeHappensAtOnce) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for zero or less would let it through as a fade length.
    for (double seconds : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        SilentAudio fresh(testing::test_setup(log), log);
        fresh.play_music_now(fresh.load_clip("calm"));
        fresh.play_music(fresh.load_clip("busy"), MusicTransition::CrossFade, seconds);
        EXPECT_FALSE(fresh.music().in_transition()) << seconds;
        EXPECT_EQ(fresh.loudest_music()->name, "busy");
    }
}

TEST_F(AudioMusicTest, OneLongFrameFinishesEveryPhaseAndBadFramesAreIgnored) {
    audio.play_music_now(calm);
    audio.play_music(busy, MusicTransition::FadeOutThenIn, 0.6);
    // None of these may move the clock or the fade. Infinity or NaN added to the clock would stay
    // in it for good.
    audio.update(-1);
    audio.update(std::numeric_limits<double>::infinity());
    audio.update(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(audio.clock(), 0);
    EXPECT_FLOAT_EQ(heard(calm), 1);
    // One step crosses both halves of 0.3 seconds, so the time left over from fading out has to
    // carry on into fading in.
    audio.update(5);
    EXPECT_FALSE(audio.music().in_transition());
    EXPECT_FLOAT_EQ(heard(busy), 1);
}

TEST_F(AudioMusicTest, TheMusicVolumeAndSwitchScaleWhatIsHeard) {
    audio.set_preferences({.music_volume = 0.5f, .effect_volume = 1, .music_on = true, .effects_on = true});
    audio.play_music_now(calm);
    audio.play_music(busy, MusicTransition::CrossFade, 1);
    run(0.5);
    // The fade and the preference multiply: 0.5 halfway through the fade times a music volume of
    // 0.5 gives 0.25 for each clip.
    EXPECT_NEAR(heard(calm), 0.25, 1e-4);
    EXPECT_NEAR(heard(busy), 0.25, 1e-4);

    audio.set_preferences({.music_volume = 0.5f, .effect_volume = 1, .music_on = false, .effects_on = true});
    EXPECT_EQ(heard(calm) + heard(busy), 0);
    EXPECT_TRUE(audio.is_music_playing()) << "muted music still plays, so a scene change leaves it alone";
    // The fade reaches its full second while muted, so the new clip is at full level when the
    // switch goes back on.
    run(0.5);
    audio.set_preferences({.music_volume = 2, .effect_volume = 1, .music_on = true, .effects_on = true});
    EXPECT_FLOAT_EQ(heard(busy), 1);  // held to 1
}

// In the background nothing is heard, yet the music's fade goes on and the
// player's preferences stay as they were.
TEST_F(AudioMusicTest, WhileSuspendedNothingIsHeardAndTheFadesGoOn) {
    const AudioClipHandle calm = audio.load_clip("calm"), busy = audio.load_clip("busy");
    audio.play_music_now(calm);
    audio.play_music(busy, MusicTransition::CrossFade, 1.0);
    audio.set_suspended(true);
    EXPECT_EQ(heard(calm) + heard(busy), 0.0f);
    audio.play_sound_effect(audio.load_clip("pop"));
    EXPECT_TRUE(audio.effects().empty());
    // Longer than the one-second fade, so the new clip must come back at full volume although none
    // of its rise was heard.
    run(1.2);
    EXPECT_FALSE(audio.music().in_transition());
    audio.set_suspended(false);
    EXPECT_FLOAT_EQ(heard(busy), 1.0f);
    EXPECT_EQ(audio.preferences(), AudioPreferences{});
}

}  // namespace
}  // namespace engine
