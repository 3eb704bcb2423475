#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/services/AudioClip.h"

namespace game {

class TileManager;

// Chooses the game scene's background music: the menu tune when the scene
// starts, a track by the level's intensity when a level loads, and the win
// tune with its jingle. It plays nothing itself; every change is a request
// to the audio service.
//
// Clips are held by name and fetched from the audio service when they are
// asked for, so a tune is made the first time it plays rather than when the
// scene is built.
class AudioController : public engine::Behaviour {
public:
    std::vector<std::string> Easy_BGM, Medium_BGM, Intense_BGM;
    std::vector<std::string> Random_BGM;  // for levels without a music type
    std::string LevelComplete_Music;
    std::string LevelComplete_SFX;
    std::string Mainmenu_Music;
    engine::Ref<TileManager> TM;

    static constexpr double mainmenu_seconds = 0.2;
    static constexpr double level_seconds = 0.3;
    static constexpr double random_seconds = 0.5;
    static constexpr double complete_seconds = 0.6;
    static constexpr double complete_sfx_seconds = 2.36;

    void PlayMainmenumusic();
    void SetLevelMusic();
    void PlayRandomBGM();
    void LevelComplete();

    void start() override;

private:
    engine::AudioClipHandle clip(const std::string& name) const;
};

}  // namespace game
