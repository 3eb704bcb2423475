/*
 * Takes a scene in and out: start fades in and sets up the playlist and music, while StartGame
 * crossfades the music, stops the current menu's input and loads the other scene after the fade.
 * StartGame has already asked for the next scene's music, so PlayMusic there starts a track only
 * if none is playing. Missing services, panels or animators are skipped.
 */
#include "levels/SceneOptions.h"

#include "levels/PanelOptions.h"
#include "levels/SceneIndices.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/services/AudioService.h"

namespace game {

PanelOptions* SceneOptions::panel_options() const {
    return panelOptions.get();
}

void SceneOptions::awake() {
    panelOptions = game_object().get<PanelOptions>();
}

void SceneOptions::start() {
    if (engine::AudioService* audio = world().services().audio) {
        if (world().active_scene() == menu_scene)
            audio->clear_playlist();
        else
            audio->load_playlist("Playlist");
    }
    if (engine::Animator* fade = blackscreenAnimator.get()) fade->set_trigger("toTransparent");
    PlayMusic();
}

void SceneOptions::PlayMusic() {
    engine::AudioService* audio = world().services().audio;
    if (!audio) return;
    const int scene = world().active_scene();
    // A scene other than the game or the menu, such as the title card, gets no music from here.
    const char* name = scene == game_scene ? "GameMusic" : scene == menu_scene ? "MenuMusic" : nullptr;
    if (!name) return;
    // Music carried over from the other scene is left as it is.
    if (engine::AudioClipHandle clip = audio->load_clip(name); clip && !audio->is_music_playing())
        audio->play_music_now(clip);
}

// A true flag leads to the game, false back to the menu.
void SceneOptions::StartGame(bool flag) {
    click();
    const char* music = flag ? "GameMusic" : "MenuMusic";
    if (engine::AudioService* audio = world().services().audio)
        audio->play_music(audio->load_clip(music), engine::MusicTransition::CrossFade, music_crossfade_seconds);
    if (PanelOptions* panels = panelOptions.get()) {
        if (flag)
            panels->DisableMainMenu();
        else
            panels->DisablePauseMenu();
    }
    // Scaled time: asked for while paused, the change waits for the game to run.
    const int scene = flag ? game_scene : menu_scene;
    // The callback holds the world and the scene number, not this object.
    world().after(*this, fade_seconds(), [&w = world(), scene] { w.load_scene(scene); });
    if (engine::Animator* fade = blackscreenAnimator.get()) fade->set_trigger("toOpaque");
    // Set before the event is invoked, so its listeners run with the change already marked.
    changing_scene_ = true;
    SceneChangeAsked.invoke();
}

void SceneOptions::DisplayOptionsMenu(bool flag) {
    // The click is asked for even when there are no panels to switch.
    click();
    PanelOptions* panels = panelOptions.get();
    if (!panels) return;
    if (flag)
        panels->ShowOptionsMenu();
    else
        panels->HideOptionsMenu();
}

void SceneOptions::PlaySoundInPlaylist(int index) {
    if (engine::AudioService* audio = world().services().audio) audio->play_sound_effect(audio->playlist_entry(index));
}

void SceneOptions::QuitGame() {
    click();
}

void SceneOptions::click() {
    if (engine::AudioService* audio = world().services().audio) audio->play_sound_effect(audio->load_clip("button"));
}

double SceneOptions::fade_seconds() const {
    // StartGame waits this long after asking for its change, so its toOpaque fade is seen whole
    // only if it lasts no longer than this clip. Without a clip the wait is 0.
    return fadeToTransparentAnimationClip ? fadeToTransparentAnimationClip->length() : 0.0;
}

}  // namespace game
