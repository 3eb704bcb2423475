/*
 * Sets up the level's controller in two passes. Building puts Gamemanager and PlayGate on one
 * object, points them at each other and loads the sounds. Wiring copies what the other rigs left
 * in GameParts, so it has to come after all of them are built.
 */
#include "scenes/game/ControllerRig.h"

#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/services/AudioService.h"
#include "platform/services/AudioSource.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "play/Gamemanager.h"
#include "play/PlayGate.h"
#include "progress/Currencymanager.h"
#include "progress/Savemanager.h"
#include "puzzle/MiniPuzzle.h"

namespace game {

void ControllerRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    auto& o = world.create("GameManager");
    o.add<engine::AudioSource>();
    auto& gm = o.add<Gamemanager>();
    gm.puzzlecellimg = templates_.puzzle_cell();
    gm.Makeanim = templates_.hit_effect();
    gm.breakanim = templates_.break_effect();
    gm.learpTIME = 0.6f;
    auto& gate = o.add<PlayGate>();
    gate.gm = &gm;
    gm.gate = &gate;
    // Without an audio service the two clips are left unset and the rest of the setup goes on.
    if (auto* audio = world.services().audio) {
        gm.matctaudioclip = audio->load_clip("hit");
        gm.mismatctaudioclip = audio->load_clip("break");
    }
    parts.gm = &gm;
    parts.gate = &gate;
}

void ControllerRig::wire(GameParts& parts) const {
    Gamemanager* gm = parts.gm.get();
    // The Gamemanager is the one part this pass insists on. The others are copied as they stand,
    // so a part that no rig made arrives empty.
    if (!engine::expect(gm, *parts.log, "the game scene has no Gamemanager")) return;
    gm->TM = parts.loader;
    gm->mn = parts.puzzle;
    // The panel is the puzzle's own game object, so it can be asked for only when there is a
    // puzzle.
    if (MiniPuzzle* puzzle = parts.puzzle.get()) gm->puzzlePanel = &puzzle->game_object();
    gm->imganim = parts.transition;
    gm->LevelCompletePanel = parts.level_complete_panel;
    gm->GameOverPanel = parts.game_over_panel;
    gm->StarTransform = parts.star_transform;
    gm->CompletedLevelText = parts.completed_level_text;
    gm->hearts = parts.hearts;
    gm->Cross1 = parts.cross1;
    gm->Cross2 = parts.cross2;
    gm->SkiplevelUI = parts.skip_offer;
    gm->SM = parts.sm;
    gm->CM = parts.cm;
}

}  // namespace game
