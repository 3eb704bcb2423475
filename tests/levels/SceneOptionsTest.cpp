/*
 * Drives the menu controller through scene changes and checks the music, the black overlay and the
 * panels on the way. Both scenes are built by the same build() function, and each load points the
 * fixture's pointers at the new objects. A test enters a scene, calls the controller as a button
 * would, then runs frames at 60 per second until the fade is over and the scene has changed. The
 * audio service and its log belong to the fixture, so music and click counts carry on from scene
 * to scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "levels/PanelOptions.h"
#include "levels/SceneIndices.h"
#include "levels/SceneOptions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/services/SilentAudio.h"
#include "platform/ui/InteractionGroup.h"

namespace game::test {
namespace {

// The two names under "Playlist/" make up the playlist, so it has two entries: index 0 is a and
// index 1 is b.
constexpr const char* all_sounds = R"({
  "MenuMusic": {"step": 0.1, "tracks": [{"wave": "square", "notes": "C4 E4"}]},
  "GameMusic": {"step": 0.1, "tracks": [{"wave": "square", "notes": "D4 E4"}]},
  "button":    {"wave": "square", "freq": 1200, "seconds": 0.03},
  "Playlist/a": {"wave": "square", "freq": 440, "seconds": 0.1},
  "Playlist/b": {"wave": "square", "freq": 660, "seconds": 0.1}
})";
// At 60 frames per second the fade lasts 30 frames, the number the waits in the tests are built
// around.
constexpr double fade_seconds = 0.5;

engine::AudioSetup setup_of(const char* json, engine::Log& log) {
    engine::AudioSetup setup;
    setup.sounds = engine::SoundLibrary::from_json(json, "sounds", log);
    return setup;
}

// The menu and the game scene, each with the menu controller, its panels
// and the black overlay's animator ("Black", "Clear" and "Opaque").
class SceneNavigation : public ::testing::Test {
protected:
    // service_log has to be declared before audio, because the sounds are read and the service is
    // built with it in the initialiser list. The parameter lets a derived fixture leave sounds
    // out.
    explicit SceneNavigation(const char* sounds = all_sounds) : audio(setup_of(sounds, service_log), service_log) {
        world.log().set_echo(false);
        service_log.set_echo(false);
        world.services().audio = &audio;
        // The scenes are registered, not built yet. The callback runs at each load, including the
        // one the controller asks for, so the fixture's pointers follow the active scene.
        for (int scene : {menu_scene, game_scene}) world.register_scene(scene, [this](engine::World&) { build(); });
    }

    void build() {
        auto fade_clip = std::make_shared<engine::AnimationClip>("toTransparent", static_cast<float>(fade_seconds));
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->add_state("Black");
        controller->add_state("Clear");
        controller->add_state("Opaque");
        // Starting from any state, the triggers work whichever state the overlay is in, so the
        // same controller serves the fade in after a load and the fade out before the next one.
        controller->add_any_state_transition("Clear").on_trigger("toTransparent");
        controller->add_any_state_transition("Opaque").on_trigger("toOpaque");
        fade = &world.create("Black Screen").add<engine::Animator>(controller);

        auto& menu = world.create("Menu");
        panels = &menu.add<PanelOptions>();
        options = &menu.add<SceneOptions>();
        options->blackscreenAnimator = fade;
        // The length of this clip decides how long a scene change waits, so it is built with
        // fade_seconds.
        options->fadeToTransparentAnimationClip = fade_clip;
        main_menu = &world.create("Main Menu");
        main_menu->add<engine::InteractionGroup>();
        pause_menu = &world.create("Pause Menu");
        pause_menu->add<engine::InteractionGroup>();
        options_menu = &world.create("Options Menu");
        // Starts hidden so that opening it is visible to a test. The overlay is left as created;
        // where it ends up is up to the code under test.
        options_menu->set_active(false);
        overlay = &world.create("Overlay");
        panels->mainMenu = main_menu;
        panels->pauseMenu = pause_menu;
        panels->optionsMenu = options_menu;
        panels->overlay = overlay;
    }

    // Loads without waiting for a frame, then runs one, so the scene's start-up work is done and
    // the overlay's trigger has been taken up before the test goes on.
    void enter(int scene) {
        world.load_scene_now(scene);
        run(1.0 / 60);
    }
    void run(double seconds) {
        // The small margin stops rounding from adding a frame: run(1.0 / 60) makes exactly one
        // step, and run(0.5) makes 30. The audio service is updated by hand after each tick, as
        // its fades need time too.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            world.tick(1.0 / 60);
            audio.update(1.0 / 60);
        }
    }
    // Gives an empty name when no music is playing, so a comparison fails cleanly instead of
    // reading a null pointer.
    std::string playing() const { return audio.current_music() ? audio.current_music()->name : ""; }
    bool accepts(engine::GameObject* panel) const { return panel->get<engine::InteractionGroup>()->interactable; }

    engine::Log service_log;
    engine::SilentAudio audio;
    engine::World world;
    SceneOptions* options = nullptr;
    PanelOptions* panels = nullptr;
    engine::Animator* fade = nullptr;
    engine::GameObject *main_menu = nullptr, *pause_menu = nullptr, *options_menu = nullptr, *overlay = nullptr;
};

TEST_F(SceneNavigation, TheMenuFadesInEmptiesThePlaylistAndStartsItsTuneAtOnce) {
    // Filled before the scene is entered, as otherwise an empty playlist would prove nothing.
    audio.load_playlist("Playlist");
    enter(menu_scene);
    EXPECT_EQ(audio.playlist_size(), 0);
    EXPECT_EQ(fade->current_state(), "Clear");
    EXPECT_EQ(playing(), "MenuMusic");
    // During a cross-fade the old tune could still be the louder one. Here the new tune is the
    // loudest after a single frame.
    EXPECT_EQ(audio.loudest_music()->name, "MenuMusic") << "no fade";
}

TEST_F(SceneNavigation, PlayCrossFadesTheMusicFadesToBlackAndChangesSceneAfterTheClip) {
    enter(menu_scene);
    options->StartGame(true);
    EXPECT_EQ(audio.count_effects("button"), 1u);
    EXPECT_EQ(playing(), "GameMusic");
    EXPECT_EQ(audio.music().kind(), engine::MusicTransition::CrossFade);
    EXPECT_DOUBLE_EQ(audio.music().duration(), 2.0);
    EXPECT_FALSE(accepts(main_menu));
    EXPECT_TRUE(main_menu->active_self()) << "the menu stays visible";
    run(1.0 / 60);
    EXPECT_EQ(fade->current_state(), "Opaque");

    // One frame has run since the click and 28 more follow, so 29 of the 30 fade frames have
    // passed and the menu scene must still be there. Two more take it past the end of the clip.
    run(fade_seconds - 2.0 / 60);
    EXPECT_EQ(world.active_scene(), menu_scene);
    run(2.0 / 60);
    EXPECT_EQ(world.active_scene(), game_scene);

    // The game scene leaves the cross-faded tune alone and loads the playlist.
    const int starts = audio.music_starts();
    // The start count is taken before the new scene's first frame, so a restart of the same tune
    // would raise it even though its name stays the same.
    run(1.0 / 60);
    EXPECT_EQ(playing(), "GameMusic");
    EXPECT_EQ(audio.music_starts(), starts);
    EXPECT_TRUE(audio.music().in_transition()) << "the 2 s cross-fade runs on";
    EXPECT_EQ(audio.playlist_size(), 2);
    EXPECT_EQ(fade->current_state(), "Clear");
}

TEST_F(SceneNavigation, BackToTheMenuStopsThePauseMenuAndFadesToTheMenuTune) {
    enter(game_scene);
    EXPECT_EQ(playing(), "GameMusic");
    options->StartGame(false);
    // Both scenes hold both menus here, so the test can tell that leaving the game blocks the
    // pause menu and leaves the main menu alone.
    EXPECT_FALSE(accepts(pause_menu));
    EXPECT_TRUE(accepts(main_menu));
    EXPECT_EQ(playing(), "MenuMusic");
    run(fade_seconds + 2.0 / 60);
    EXPECT_EQ(world.active_scene(), menu_scene);
}

// Scaled time: a change asked for while paused waits for the game to run.
TEST_F(SceneNavigation, ASceneChangeAskedForWhilePausedWaits) {
    enter(game_scene);
    world.time().set_time_scale(0);
    options->StartGame(false);
    // Three seconds are 180 frames, six times the length of the fade, yet no scaled time passes
    // and the game scene stays.
    run(3);
    EXPECT_EQ(world.active_scene(), game_scene);
    world.time().set_time_scale(1);
    run(fade_seconds + 2.0 / 60);
    EXPECT_EQ(world.active_scene(), menu_scene);
}

TEST_F(SceneNavigation, ClosingTheOptionsShowsTheOverlayInTheGameOnly) {
    for (int scene : {menu_scene, game_scene}) {
        enter(scene);
        options->DisplayOptionsMenu(true);
        EXPECT_TRUE(options_menu->active_self());
        options->DisplayOptionsMenu(false);
        EXPECT_FALSE(options_menu->active_self());
        EXPECT_EQ(overlay->active_self(), scene == game_scene) << scene;
    }
    // Opening and closing click once each, in two scenes: four clicks.
    EXPECT_EQ(audio.count_effects("button"), 4u);
}

TEST_F(SceneNavigation, QuitClicksAndTheGameGoesOn) {
    enter(menu_scene);
    options->QuitGame();
    run(1.0 / 60);
    EXPECT_EQ(audio.count_effects("button"), 1u);
    EXPECT_FALSE(world.quit_requested());
}

TEST_F(SceneNavigation, PlaylistEntriesPlayAsEffects) {
    enter(game_scene);
    options->PlaySoundInPlaylist(1);
    EXPECT_EQ(audio.count_effects("Playlist/b"), 1u);
    options->PlaySoundInPlaylist(2);  // outside the list: nothing plays
    // The size counts every effect played, so it also shows that playing a playlist entry makes no
    // button click.
    EXPECT_EQ(audio.effects().size(), 1u);
}

// The same scenes with no "GameMusic" and no playlist sounds, to show that a missing tune does not
// hold up the scene change.
class WithoutGameMusic : public SceneNavigation {
protected:
    WithoutGameMusic()
        : SceneNavigation(R"({"MenuMusic": {"step": 0.1, "tracks": [{"wave": "square", "notes": "C4 E4"}]},
                              "button": {"wave": "square", "freq": 1200, "seconds": 0.03}})") {}
};

TEST_F(WithoutGameMusic, PlayStillChangesSceneAndTheMenuTuneGoesOn) {
    enter(menu_scene);
    options->StartGame(true);
    EXPECT_EQ(service_log.count_prefix(engine::LogLevel::Error, "Audio clip not found: GameMusic"), 1u);
    EXPECT_EQ(playing(), "MenuMusic");
    // A failed lookup must not begin a fade, or the menu tune would die away with nothing to
    // follow it.
    EXPECT_FALSE(audio.music().in_transition());
    run(fade_seconds + 2.0 / 60);
    EXPECT_EQ(world.active_scene(), game_scene);
    EXPECT_EQ(playing(), "MenuMusic");
}

}  // namespace
}  // namespace game::test
