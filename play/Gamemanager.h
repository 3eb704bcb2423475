#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EventHook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Vec.h"
#include "platform/services/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class Currencymanager;
class MiniPuzzle;
class PlayGate;
class Savemanager;
class TileManager;

// The one controller of the level being played: the input gate, level
// complete and game over with their panels, the rule that loses a level
// when the target bottles run out, pause and retry, hearts and the
// level-skip offer, the flight of a hit bottle into the puzzle cells, and
// the hit and break feedback.
// Every other behaviour reaches it through `instance`.
class Gamemanager : public engine::Behaviour {
public:
    enum class GameModes : std::int32_t { Puzzlezmode = 0, ScoreMode = 1, RecipeMode = 2 };
    // Which rule lost the level, for the game-over panel.
    enum class LossReason { None, EndLine, OutOfHearts, NoTargets, ComboOutOfReach };

    // The live controller; reads empty once it is destroyed.
    static engine::Ref<Gamemanager> instance;
    // Called by the game scene's builder before it builds.
    static void reset_statics();

    // --- Play state.
    bool GameOver = false;
    bool input = false;       // taps, hover tints and moving formations are accepted; set by `gate` alone
    bool nobottles = false;   // the no-target-bottles rule fired in this level
    bool isRetrying = false;  // the player chose to retry; no advance on completion
    bool HasMysterybottle = false;
    std::int32_t HeartCounter = 2;  // hearts left; can fall to -1
    // Off, a combo out of reach only is noted (`lost_cause_noted`) and play
    // goes on: the level checker asks so whether a win would still remain.
    // The game keeps it on.
    bool ends_lost_causes = true;

    // --- Scene references.
    engine::Ref<engine::Animator> imganim;  // scene transition: "SceneTin", "SceneTout", "SceneTin_out"
    engine::ObjectHandle LevelCompletePanel;
    engine::ObjectHandle GameOverPanel;
    engine::ObjectHandle StarTransform;  // star icons as children 0, 1, 2; its parent is the star group
    engine::Ref<engine::UiText> CompletedLevelText;
    engine::Ref<MiniPuzzle> mn;
    engine::Ref<TileManager> TM;
    engine::Ref<Savemanager> SM;
    engine::Ref<PlayGate> gate;  // works out `input` from everything that blocks play

    engine::EventHook LevelComplete_panel_event;  // the level-complete panel opens
    engine::EventHook LevelComplete_e;            // the player goes on from it (loads the next level)
    engine::EventHook RetryEvent;
    engine::EventHook PauseEvent, UNPauseEvent;

    // --- Mystery bottle: the level-complete panel's two ways on, and the
    // two timed events that present the reward (real time, so a paused
    // game still gets them).
    engine::ObjectHandle ContinueButton;
    engine::ObjectHandle MysteryBottleButton;
    engine::EventHook MysteryRewardEvent_entry;
    float mysteryrewardeveninvoke_entrytime = 0.4f;  // seconds from the click to the entry event
    engine::EventHook MysteryRewardEvent_exit;
    float mysteryrewardeveninvoke_exittime = 0.4f;  // seconds from the entry event to the exit event

    // --- Hearts and the level-skip offer.
    // Heart icons; each icon's object has an animator with the trigger
    // "Hurt". HeartCounter indexes them from 1 down to 0: at least two.
    std::vector<engine::Ref<engine::UiImage>> hearts;
    engine::Ref<engine::UiImage> Cross1, Cross2;   // crossed-out hearts of a level that allows none
    std::int32_t RetriesRequiredforLevelSkip = 3;  // failed attempts before the skip is offered
    engine::ObjectHandle SkiplevelUI;
    engine::Ref<Currencymanager> CM;  // prices the skip

    // --- Flight of a hit bottle to its puzzle cell.
    engine::Template puzzlecellimg;    // a cell: a sprite renderer on its root
    engine::ObjectHandle puzzlePanel;  // the combo puzzle's object; cells become its children
    std::int32_t counter = 0;          // slot of the next cell (0, 1, 2)
    bool movetowards = false;          // a flight is under way
    float learpTIME = 2;               // seconds a flight takes

    // --- Hit and break feedback.
    engine::Template Makeanim, breakanim;  // particle effects, one working copy each
    engine::Ref<engine::ParticleSystem> MakeAnimtTemp, BreakAnimtTemp;
    engine::AudioClipHandle matctaudioclip, mismatctaudioclip;  // a hit; a mismatch in the puzzle
    engine::AudioClipHandle break_clip;                         // a thrown bottle breaking
    engine::AudioClipHandle lose_clip;                          // the game-over panel comes up

    // --- Level state.
    void SetLevelComplete();
    void UnsetLevelComplete();
    // `why` is kept for the panel when this call loses the level.
    void SetGameOver(LossReason why = LossReason::None);
    void UnsetGameOver();
    void OnClickRestart();
    void OnClickRETRY();
    void OnClickRETRYButton_ui(float t);
    void SetisRetrying(bool isretrying);
    void OnClickPause();
    void OnClickUNPause();
    void InputSet_unset(bool flag);
    void ResetGamestate();
    // A level's data was loaded: full hearts, the no-target-bottles rule
    // armed again, no stars shown.
    void reset_for_level();
    void SetStars();
    void UNSetStars();

    // --- Hearts and the skip offer.
    void Heartmanager();
    void HeartSystem();
    void CheckToDisplayLevelSkip();
    void ResetSkipLevel();

    // --- Mystery bottle events.
    void CheckButtonTodisplayAfterLevelComplete();
    void OnClickMysteryBottle();

    // --- Flight and cells.
    void bottleSpawner(engine::GameObject& t, const engine::SpriteRenderer& spr);
    void Puzzlepanel();
    engine::Vec3 positionsetter() const;
    void Movingbottles(engine::SpriteRenderer& gb);
    void ResetMiniPuzzlepositionCounter() { counter = 0; }
    // How near its slot the flying copy must come for its flight to end.
    static constexpr float arrival_distance = 1.0f / 32.0f;

    // --- Feedback.
    void MakeorBreak(bool ismatch, engine::Vec3 pos);

    // Targets count themselves in and out while they are active (Balls).
    void target_shown() { ++active_targets_; }
    void target_gone() {
        if (active_targets_ > 0) --active_targets_;
    }
    int active_targets() const { return active_targets_; }

    // Read-only views of the private state, for the scene and tests.
    bool level_complete() const { return LevelComplete; }
    // Completed or lost: an end panel is up or on its way.
    bool level_ended() const { return LevelComplete || GameOver; }
    // Nothing may stop time now: an end panel or a scene change is running
    // its waits out.
    bool pause_refused() const;
    // The rule that lost the level in play (None while it is not lost).
    LossReason loss_reason() const { return loss_reason_; }
    // The combo (1 red, 2 green, 3 blue) the targets left could no longer
    // complete, when that lost the level; 0 otherwise.
    int out_of_reach_combo() const { return out_of_reach_combo_; }
    // The first combo the lost-cause rule found out of reach in this level,
    // whether or not that ended it; 0 while none.
    int lost_cause_noted() const { return lost_cause_noted_; }
    // The stars a completion of the current level earns now, held to 1..3:
    // what is recorded, paid for and shown.
    int completion_stars() const;
    engine::SpriteRenderer* sample_bottle() const;
    engine::Vec3 flight_target() const { return endpos_bottle; }
    float flight_time() const { return currentLerpTIME; }
    std::int32_t retries() const { return NoOfRetry; }
    bool hearts_off() const { return noHeathSystem; }
    engine::AudioSource* audio_source() const;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

private:
    void MysteryEventEnd();
    void play_effect(const engine::AudioClipHandle& clip);
    void apply_no_target_bottles_rule();
    void apply_out_of_reach_rule();
    void DelayedAnimation();
    void play_state_changed();
    engine::GameObject* puzzle_object() const;
    std::int32_t next_slot() const;
    engine::Vec3 slot_position(std::int32_t slot) const;
    bool puzzle_complete() const;
    int level_number() const;

    static constexpr const char* Scene_inpara = "SceneTin";
    static constexpr const char* Scene_outpara = "SceneTout";

    bool LevelComplete = false;
    bool noHeathSystem = false;  // mismatches cost nothing
    std::int32_t NoOfRetry = 0;
    engine::Ref<engine::AudioSource> sfxaudioplayer;
    engine::Ref<engine::SpriteRenderer> samplebottle;
    engine::Vec3 endpos_bottle;
    float currentLerpTIME = 0;
    bool removing_ = false;  // a second controller, on its way out
    int active_targets_ = 0;
    LossReason loss_reason_ = LossReason::None;
    int out_of_reach_combo_ = 0;
    int lost_cause_noted_ = 0;
};

}  // namespace game
