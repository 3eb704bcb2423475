/*
 * Drives the music controller through the level loader and checks which tune plays and how the
 * change is made. The fixture builds a small world by hand, with a silent audio service standing
 * in for real output. Each test lists its levels, loads them in order, and reads the current tune,
 * the transition and the log. Between loads it settles the audio, so that a running fade does not
 * blur the next check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/AudioController.h"
#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/core/World.h"
#include "platform/services/SilentAudio.h"

namespace game::test {
namespace {

// One short tune per name the lists use.
constexpr const char* sounds = R"({
  "menu":  {"step": 0.1, "tracks": [{"wave": "square", "notes": "C4 E4"}]},
  "easy":  {"step": 0.1, "tracks": [{"wave": "square", "notes": "D4 E4"}]},
  "med0":  {"step": 0.1, "tracks": [{"wave": "square", "notes": "E4 E4"}]},
  "med1":  {"step": 0.1, "tracks": [{"wave": "square", "notes": "F4 E4"}]},
  "med2":  {"step": 0.1, "tracks": [{"wave": "square", "notes": "G4 E4"}]},
  "hard":  {"step": 0.1, "tracks": [{"wave": "square", "notes": "A4 E4"}]},
  "rand0": {"step": 0.1, "tracks": [{"wave": "square", "notes": "B4 E4"}]},
  "rand1": {"step": 0.1, "tracks": [{"wave": "square", "notes": "C5 E4"}]},
  "win":   {"step": 0.1, "tracks": [{"wave": "square", "notes": "D5 E4"}]},
  "fanfare": {"wave": "square", "freq": 880, "seconds": 3}
})";

// The music fields of one test level: track is an index, from 0, into the list that type selects.
struct Level {
    MusicType type;
    int track;
};

// The loader with one level object per entry and the music controller, on
// a silent audio service that keeps what it would play.
class LevelMusic : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The audio setup writes to the log
    // while it is built, so the log comes first, and the world holds a pointer to the audio, so it
    // comes last and goes first.
    engine::Log service_log;
    engine::SilentAudio audio{[this] {
                                  engine::AudioSetup setup;
                                  setup.sounds = engine::SoundLibrary::from_json(sounds, "sounds", service_log);
                                  return setup;
                              }(),
                              service_log};
    engine::World world;
    TileManager* tiles = nullptr;
    AudioController* music = nullptr;

    // Call once at the start of a test. When it returns, one tick has passed and the menu tune is
    // already playing.
    void build(const std::vector<Level>& levels) {
        world.log().set_echo(false);
        service_log.set_echo(false);
        world.services().audio = &audio;
        world.build([&] {
            tiles = &world.create("TileManager").add<TileManager>();
            for (const Level& l : levels) {
                auto& level = world.create("Level");
                auto& data = level.add<LevelDatacontainer>();
                data.musictype = l.type;
                data.trackno = l.track;
                world.create("Targets", &level);
                tiles->Level.push_back(&level);
            }
            // The limit is the last valid index, not a count: three levels give 2.
            tiles->playablelevelLimit = static_cast<int>(levels.size()) - 1;
            // The lists have different lengths on purpose of the checks: Medium accepts 0 to 2,
            // Easy and Intense only 0. Each name must exist in the sounds above.
            music = &world.create("AudioController").add<AudioController>();
            music->Easy_BGM = {"easy"};
            music->Medium_BGM = {"med0", "med1", "med2"};
            music->Intense_BGM = {"hard"};
            music->Random_BGM = {"rand0", "rand1"};
            music->LevelComplete_Music = "win";
            music->LevelComplete_SFX = "fanfare";
            music->Mainmenu_Music = "menu";
            music->TM = tiles;
            tiles->audioController = music;
        });
        world.tick(1.0 / 60);
    }
    // Names the tune being changed to, even while the old one is still fading; empty when there is
    // no music.
    std::string playing() const { return audio.current_music() ? audio.current_music()->name : ""; }
    // Lets the running transition end.
    void settle() { audio.update(1.0); }
};

TEST_F(LevelMusic, TheSceneStartsOnTheMenuTuneAtOnce) {
    build({{MusicType::Easy, 0}});
    EXPECT_EQ(playing(), "menu");
    EXPECT_EQ(audio.music().kind(), engine::MusicTransition::Immediate);
    EXPECT_EQ(audio.loudest_music()->name, "menu");
}

// Each music type picks its own list; the change is a 0.3 s cross-fade.
TEST_F(LevelMusic, ALevelCrossFadesToTheTrackOfItsTypeAndNumber) {
    build({{MusicType::Easy, 0}, {MusicType::Medium, 2}, {MusicType::Intense, 0}});
    for (const char* want : {"easy", "med2", "hard"}) {
        // One second is longer than any fade tested here (0.3, 0.5 and 0.6 s), so the previous
        // change is over before the next load.
        settle();
        if (std::string(want) == "easy")
            tiles->LoadLevel_ByIndex();
        else
            tiles->LoadNextLevel();
        EXPECT_EQ(playing(), want);
        EXPECT_EQ(audio.music().kind(), engine::MusicTransition::CrossFade);
        EXPECT_DOUBLE_EQ(audio.music().duration(), 0.3);
    }
}

TEST_F(LevelMusic, ATrackNumberOutsideItsListIsReportedAndTheMusicGoesOn) {
    // Medium has three tracks, so 3 is one past the end, and -1 lies below the start. Each load
    // must log one error and leave the menu tune alone.
    build({{MusicType::Medium, 3}, {MusicType::Easy, -1}});
    settle();
    tiles->LoadLevel_ByIndex();
    tiles->LoadNextLevel();
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Error, "Check Audiotrack index"), 2u);
    EXPECT_EQ(playing(), "menu");
}

TEST_F(LevelMusic, ALevelWithoutAMusicTypeFadesToARandomTrack) {
    // Neither value selects one of the three lists. The track numbers play no part either: 7 would
    // be far outside the two random tracks, yet no error may be logged.
    build({{MusicType{0}, 7}, {MusicType{9}, 0}});
    for (int i = 0; i < 2; ++i) {
        settle();
        if (i == 0)
            tiles->LoadLevel_ByIndex();
        else
            tiles->LoadNextLevel();
        EXPECT_TRUE(playing() == "rand0" || playing() == "rand1") << playing();
        EXPECT_EQ(audio.music().kind(), engine::MusicTransition::FadeOutThenIn);
        EXPECT_DOUBLE_EQ(audio.music().duration(), 0.5);
    }
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Error, ""), 0u);
}

TEST_F(LevelMusic, TheSameTrackAgainLeavesTheMusicRunning) {
    build({{MusicType::Medium, 1}, {MusicType::Medium, 1}});
    settle();
    tiles->LoadLevel_ByIndex();
    settle();
    // Read after the first fade has ended, so only the second load could raise the count.
    const int starts = audio.music_starts();
    tiles->LoadNextLevel();
    settle();
    EXPECT_EQ(playing(), "med1");
    EXPECT_EQ(audio.music_starts(), starts);
}

TEST_F(LevelMusic, AWinFadesToTheWinTuneAndPlaysTheJingleFor236Seconds) {
    build({{MusicType::Easy, 0}});
    settle();
    const int starts = audio.music_starts();
    music->LevelComplete();
    EXPECT_EQ(playing(), "win");
    EXPECT_EQ(audio.music().kind(), engine::MusicTransition::FadeOutThenIn);
    EXPECT_DOUBLE_EQ(audio.music().duration(), 0.6);
    ASSERT_EQ(audio.effects().size(), 1u);
    EXPECT_EQ(audio.effects()[0].clip, "fanfare");
    // The fanfare itself lasts 3 seconds, so 2.36 can only be a limit set by the caller, not the
    // length of the sound.
    EXPECT_DOUBLE_EQ(audio.effects()[0].seconds, 2.36);
    EXPECT_FALSE(audio.effects()[0].exclusive);
    settle();
    EXPECT_EQ(audio.music_starts(), starts + 1) << "one music change, no more";
}

TEST_F(LevelMusic, NoRandomTracksKeepsTheMusic) {
    build({{MusicType{0}, 0}});
    // Must follow build, which fills the list. With nothing to draw from, the load logs a warning
    // and the menu tune stays.
    music->Random_BGM.clear();
    settle();
    tiles->LoadLevel_ByIndex();
    EXPECT_EQ(playing(), "menu");
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Warning, "No random music tracks"), 1u);
}

}  // namespace
}  // namespace game::test
