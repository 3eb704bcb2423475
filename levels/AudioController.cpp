/*
 * Picks a track name, turns it into a clip through clip() and asks the audio service to change the
 * music. SetLevelMusic takes the current level's record from the tile manager and hands over to
 * PlayRandomBGM when the level has no music type. Where the service, the level or a usable track
 * is lacking, no request is made and the music stays as it is.
 */
#include "levels/AudioController.h"

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/core/World.h"
#include "platform/services/AudioService.h"

namespace game {

using engine::MusicTransition;

void AudioController::start() {
    PlayMainmenumusic();
}

// Null without an audio service; the play methods test for the service themselves before they come
// here.
engine::AudioClipHandle AudioController::clip(const std::string& name) const {
    engine::AudioService* audio = world().services().audio;
    return audio ? audio->load_clip(name) : nullptr;
}

void AudioController::PlayMainmenumusic() {
    if (engine::AudioService* audio = world().services().audio)
        audio->play_music(clip(Mainmenu_Music), MusicTransition::Immediate, mainmenu_seconds);
}

void AudioController::SetLevelMusic() {
    const TileManager* tiles = TM.get();
    const LevelDatacontainer* level = tiles ? tiles->current_level_data() : nullptr;
    if (!level) return;
    const std::vector<std::string>* tracks = nullptr;
    switch (level->musictype) {
        case MusicType::Easy:
            tracks = &Easy_BGM;
            break;
        case MusicType::Medium:
            tracks = &Medium_BGM;
            break;
        case MusicType::Intense:
            tracks = &Intense_BGM;
            break;
    }
    // The type matched no case, as with a record left at 0. Any track will do then, and trackno is
    // not looked at.
    if (!tracks) {
        PlayRandomBGM();
        return;
    }
    // The sign is tested before the cast, which would turn -1 into a huge index. With 3 tracks, 0
    // to 2 pass and 3 is logged; an empty list refuses every number.
    if (level->trackno < 0 || static_cast<std::size_t>(level->trackno) >= tracks->size()) {
        world().log().error("Check Audiotrack index");
        return;
    }
    if (engine::AudioService* audio = world().services().audio)
        audio->play_music(clip((*tracks)[static_cast<std::size_t>(level->trackno)]), MusicTransition::CrossFade,
                          level_seconds);
}

void AudioController::PlayRandomBGM() {
    if (Random_BGM.empty()) {
        // The music playing goes on; a level without a type then keeps it.
        world().log().warning("No random music tracks; the music is unchanged");
        return;
    }
    const int pick = world().random().range(0, static_cast<int>(Random_BGM.size()));
    if (engine::AudioService* audio = world().services().audio)
        audio->play_music(clip(Random_BGM[static_cast<std::size_t>(pick)]), MusicTransition::FadeOutThenIn,
                          random_seconds);
}

void AudioController::LevelComplete() {
    engine::AudioService* audio = world().services().audio;
    if (!audio) return;
    audio->play_music(clip(LevelComplete_Music), MusicTransition::FadeOutThenIn, complete_seconds);
    audio->play_timed_sound_effect(clip(LevelComplete_SFX), complete_sfx_seconds, false, {});
}

}  // namespace game
