#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Template.h"
#include "platform/math/Color.h"
#include "platform/services/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
class UiText;
}  // namespace engine

namespace game {

class LevelDatacontainer;
class Savemanager;
class TileManager;

// The three-slot combo puzzle beside the play field. Its object's children
// are the puzzle cells, oldest first; a cell's colour tag is all that counts.
// Two cells of different colours are a mismatch at once; three cells start a
// short evaluation: three alike are a match counted towards that colour's
// combo (red 1, green 2, blue 3) and poured through the pipe, anything else
// is a mismatch. Cells are judged in the order they arrived, three at a
// time: those beyond the first three (two hits in one frame, a hit during an
// evaluation) wait and begin the next sequence. The pipe's animation calls
// back through Disable at its end, which updates the combo texts and decides
// whether the level is complete.
class MiniPuzzle : public engine::Behaviour {
public:
    // Seconds between the third cell and the end of its evaluation.
    static constexpr double evaluation_wait = 0.15;
    // The mismatch shake: magnitude, roughness, fade-in, fade-out.
    static constexpr float mismatch_shake_magnitude = 25;
    static constexpr float mismatch_shake_roughness = 0.5f;
    static constexpr float mismatch_shake_fade_in = 0.3f;
    static constexpr float mismatch_shake_fade_out = 0.3f;

    // --- Scene references and settings.
    engine::Template mismatchparticle;              // the mismatch effect; one copy is made
    engine::Ref<engine::SpriteRenderer> playerSpr;  // the bottle in the shooter's hand
    engine::Ref<engine::SpriteRenderer> bombSpr;    // holds the bomb's picture
    bool bombmode = false;                          // a match arms a bomb instead of counting
    engine::Ref<engine::UiText> puzzletext;         // emptied after every evaluation
    // The pipe: child 0 the bent piece, child 1 the straight piece, each with
    // a sprite renderer; its root has an animator (trigger "ComboPipe") whose
    // clip ends with the events "UpdateText_LevelCompelete" and "deActive",
    // and Disable.
    engine::Template ComboPipe;
    engine::Ref<engine::AudioSource> audioSource;  // plays match_clip on a match
    engine::AudioClipHandle match_clip;
    engine::Ref<engine::Animator> miniPuzzleAnimator;  // triggers "Match" and "Mismatch"
    engine::Ref<TileManager> TM;
    engine::Ref<Savemanager> SM;
    engine::Color ComboCompleteColor = engine::Color::white();  // tint of a finished combo bottle
    // The mystery bottle; its template places it (made without a parent).
    engine::Template MysteryBottleTemplate;

    // --- Level state.
    // Every combo was already complete when an evaluation began; while it is
    // set, no game over is declared.
    bool LevelComplete_ = false;
    // One more counted match completes the level.
    bool PreLevelFinish_ = false;
    // This level's mystery bottle has been shown.
    bool DisplayMysteryBottle = false;
    // All three back to a level in play, as a restart of the level state wants.
    void reset_level_flags();

    // --- Matching and counting.
    void Match2();
    void Match3();
    void ComboBottle();
    void SolvePuzzle_DestroyChild();
    void CombineTheMatch(const std::string& str) { CombobottleTag = str; }
    void ComboBottleReset();
    void ResetStats();
    void SetPipeColor(engine::Color c);

    // --- Display, completion and the mystery bottle.
    void LoadLevelTexts_Objects();
    void UpdateAllTexts();
    void updateCombotext(engine::UiText* cmbtxt, int currentcount, int maxcount);
    void StopUpdatingCombotext(engine::UiText* cmbtxt);
    void UpdateComboText_EndOfanim();
    void ResetComboBottleColor();
    void LevelComplteCHECK();
    void CheckForMysteryBottle();
    void CheckIfLevelComplete();
    // The pipe has finished pouring and is hidden: a match counted while it
    // poured pours now.
    void pour_ended();

    // Read-only views of the private state, for the scene and tests.
    // `combo` is 1 (red), 2 (green) or 3 (blue); anything else reads 0.
    int counted(int combo) const;
    int required(int combo) const;
    bool evaluating() const { return isActivePuzzle; }
    const std::string& waiting_match() const { return CombobottleTag; }
    const std::string& last_colour() const { return lastupdatedColorname; }
    engine::GameObject* pipe() const { return PipeSample.get(); }
    engine::ParticleSystem* mismatch_effect() const;
    // The cells still in the puzzle (those removed this frame are not).
    std::vector<engine::GameObject*> live_cells() const;
    // A counted match has brought every combo to its required count: the
    // level is won, even while the winning pipe still pours.
    bool combos_complete() const;
    // The cells in the puzzle will still bring a counted match with no more
    // hits: a running evaluation found one, or three alike cells that are
    // judged together still wait for theirs.
    bool match_still_possible() const;

    void start() override;
    void update() override;
    void on_disable() override;

private:
    void mismatch_penalty();
    void Puzzle();
    void finish_evaluation();
    void end_evaluation();
    void remove_cells();
    // The cells the running evaluation does not judge, oldest first.
    std::vector<engine::GameObject*> waiting_cells() const;
    void remove_mystery_bottle();
    void pour(const std::string& tag);
    void pour_without_pipe();
    bool counts_reached() const;
    LevelDatacontainer* level_data() const;
    engine::UiText* combo_text(int combo) const;
    int* counter_of(int combo);

    engine::Ref<engine::ParticleSystem> MismatchAnim;
    bool isActivePuzzle = false;
    std::vector<engine::ObjectHandle> judged_;  // the three cells of the running evaluation
    engine::TimerId evaluation_timer_{};
    engine::ObjectHandle PipeSample;
    engine::ObjectHandle mystery_bottle_;  // the copy this level attempt made
    engine::Ref<engine::SpriteRenderer> SamplePipeL, SamplePipestraight;
    engine::Ref<engine::Animator> animcPipeController;
    std::string CombobottleTag;
    bool isMatch = false;
    std::int32_t combo1multiplier = 0, combo2multiplier = 0, combo3multiplier = 0;
    std::int32_t combobottle1Count = 0, combobottle2Count = 0, combobottle3Count = 0;
    std::string lastupdatedColorname;
    std::vector<std::string> pours_waiting_;  // matches counted while the pipe poured, oldest first
    engine::Ref<engine::UiText> Combo1text, Combo2text, Combo3text;
};

}  // namespace game
