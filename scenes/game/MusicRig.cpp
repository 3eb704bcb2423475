/*
 * Makes the AudioController with its track names, then ties it to the loader, the level-complete
 * event and the level-selection screen.
 */
#include "scenes/game/MusicRig.h"

#include "levels/AudioController.h"
#include "levels/TileManager.h"
#include "play/Gamemanager.h"
#include "scenes/SceneCommon.h"
#include "scenes/VisibilityHooks.h"

namespace game {

void MusicRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    auto& music = world.create("AudioController").add<AudioController>();
    music.Easy_BGM = content_.music.Easy;
    music.Medium_BGM = content_.music.Medium;
    music.Intense_BGM = content_.music.Intense;
    music.Random_BGM = content_.music.Random;
    music.LevelComplete_Music = "LevelCompleteMusic";
    music.LevelComplete_SFX = "LevelCompleteSFX";
    music.Mainmenu_Music = "GameMusic";
    parts.music = &music;
}

void MusicRig::wire(GameParts& parts) const {
    AudioController* music = parts.music.get();
    if (!engine::expect(music, *parts.log, "the game scene has no AudioController")) return;
    with(
        [music](TileManager& loader) {
            // The link goes both ways: the controller knows the loader, and the loader holds the
            // controller to call on it. Each end is set here because they are built by different
            // rigs.
            music->TM = &loader;
            loader.audioController = music;
        },
        parts.loader);
    with(
        [music](Gamemanager& gm) {
            gm.LevelComplete_panel_event.add(on(*music, [](AudioController& a) { a.LevelComplete(); }));
        },
        parts.gm);
    // Without a selection screen in parts, this tune is simply not hooked up; the other links
    // stand.
    if (engine::GameObject* screen = parts.select_screen.get())
        screen->add<VisibilityHooks>().shown.add(on(*music, [](AudioController& a) { a.PlayMainmenumusic(); }));
}

}  // namespace game
