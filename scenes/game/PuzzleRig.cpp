/*
 * Builds the objects of the combo puzzle and fills in the fields of the MiniPuzzle that runs it.
 * build() makes the slots, the puzzle with its sound source, the pipe and mismatch templates and
 * the bomb's picture, then leaves the puzzle in parts. wire() joins the puzzle to the shooter, the
 * level loader and the save manager, so those must already be in parts when it runs.
 */
#include "scenes/game/PuzzleRig.h"

#include <string>

#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AudioService.h"
#include "platform/services/AudioSource.h"
#include "progress/Savemanager.h"
#include "puzzle/Disable.h"
#include "puzzle/MiniPuzzle.h"
#include "scenes/Palette.h"
#include "scenes/game/Controllers.h"
#include "scenes/game/FieldLayout.h"
#include "shooter/PlayerController.h"

namespace game {
namespace {

using engine::Color;

engine::Template pipe_template(const Assets& assets) {
    engine::Sprite bent = assets.sprite("pipe_bent");
    engine::Sprite straight = assets.sprite("pipe_straight");
    // The function holds its own copies of both sprites, so a pipe can be made from the template
    // long after build() has returned, without the assets.
    return {"Combo Pipe", [bent, straight](engine::GameObject& root) {
                auto& w = root.world();
                auto& b = w.create("Bent", &root);
                b.set_local_position({0, 2.55f, 0});
                b.add<engine::SpriteRenderer>(bent, 6);
                auto& s = w.create("Straight", &root);
                s.set_local_position({0, 2.3f, 0});
                // Drawn at twice its height; the width is kept.
                s.set_local_scale({1, 2});
                s.add<engine::SpriteRenderer>(straight, 6);
                root.add<engine::Animator>(controllers::pipe());
                root.add<Disable>();
            }};
}

engine::Template mismatch_effect() {
    return {"Mismatch Effect", [](engine::GameObject& root) {
                engine::ParticleSettings s;
                s.count = 16;
                s.speed_min = 0.6f;
                s.speed_max = 1.8f;
                s.start_color = Color{1, 0.35f, 0.35f, 1};
                // The alpha runs from 1 in the start colour to 0 here, so the particles fade out
                // rather than vanish at once.
                s.end_color = Color{0.6f, 0.1f, 0.1f, 0};
                root.add<engine::ParticleSystem>(s, 20);
            }};
}

}  // namespace

void PuzzleRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    // The slot frames stand apart: the puzzle object's children are its cells.
    auto& slots = world.create("Puzzle Slots");
    for (int k = 0; k < 3; ++k) {
        auto& slot = world.create("Slot" + std::to_string(k), &slots);
        // Slot 0 stands at puzzle_y and each later one a unit higher, so Slot2 is at puzzle_y + 2.
        // The puzzle's own object below is placed on slot 0.
        slot.set_local_position({layout::puzzle_x, layout::puzzle_y + static_cast<float>(k), 0});
        slot.add<engine::SpriteRenderer>(assets.sprite("cell_slot"), 1);
    }
    // The animator sits on the parent of the slots, not on the puzzle, so the puzzle is handed a
    // pointer to it.
    auto& slot_flash = slots.add<engine::Animator>(controllers::puzzle_slots());
    auto& panel = world.create("MiniPuzzle");
    panel.set_local_position({layout::puzzle_x, layout::puzzle_y, 0});
    auto& source = panel.add<engine::AudioSource>();
    auto& puzzle = panel.add<MiniPuzzle>();
    puzzle.miniPuzzleAnimator = &slot_flash;
    puzzle.audioSource = &source;
    puzzle.ComboPipe = pipe_template(assets);
    puzzle.mismatchparticle = mismatch_effect();
    puzzle.ComboCompleteColor = palette::gold;
    // Without an audio service the clip keeps its default and the rest of the puzzle is still
    // built.
    if (auto* audio = world.services().audio) puzzle.match_clip = audio->load_clip("combo");
    // Never drawn: it only holds the picture a bomb throw puts in the hand.
    auto& bomb_picture = world.create("Bomb Picture");
    bomb_picture.add<engine::SpriteRenderer>(assets.sprite("bomb")).set_enabled(false);
    puzzle.bombSpr = bomb_picture.get<engine::SpriteRenderer>();
    parts.puzzle = &puzzle;
}

void PuzzleRig::wire(GameParts& parts) const {
    // Read once, here: shooter.spr must be set before this runs, and a later change to it does not
    // reach the puzzle.
    with([](MiniPuzzle& puzzle, PlayerController& shooter) { puzzle.playerSpr = shooter.spr; }, parts.puzzle,
         parts.shooter);
    with([](MiniPuzzle& puzzle, TileManager& loader) { puzzle.TM = &loader; }, parts.puzzle, parts.loader);
    with([](MiniPuzzle& puzzle, Savemanager& sm) { puzzle.SM = &sm; }, parts.puzzle, parts.sm);
}

}  // namespace game
