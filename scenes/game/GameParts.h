#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/log/ProgrammerError.h"
#include "scenes/MenuControls.h"

namespace engine {
class Animator;
class Button;
class CameraShaker;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class AudioController;
class ChestOpening;
class CompletionCountIn;
class Currencymanager;
class Death;
class FormationUIManager;
class Gamemanager;
class LevelBackdrop;
class LevelSelectionPanel;
class MiniPuzzle;
class MouseInputs;
class PlayGate;
class PlayerController;
class NearingWarning;
class PreEndline;
class RemoteSettingsManager;
class Savemanager;
class ShopUIManager;
class Switcher;
class ScoreManager;
class TileManager;
class TimedReward;

// Everything one part of the game scene hands to another: each rig records
// here what it made, and every reference between the parts is taken from
// here, nowhere else. Grouped by the rig that fills them, in build order.
struct GameParts {
    // FieldRig: the camera, the lanes, the backdrop behind them.
    engine::Ref<engine::CameraShaker> shaker;
    engine::Ref<LevelBackdrop> backdrop;
    std::vector<engine::ObjectHandle> lanes;  // lane 1 (leftmost) at index 0

    // EndLineRig: the near-end zone with its warning, the end line.
    engine::Ref<PreEndline> near_end;
    engine::Ref<NearingWarning> nearing_warning;  // grows as the lowest target nears the line
    engine::Ref<Death> end_line;

    // PuzzleRig: the combo puzzle and the bomb's picture.
    engine::Ref<MiniPuzzle> puzzle;

    // ControllerRig: the controller of the level in play, and the gate
    // that says when it may be played.
    engine::Ref<Gamemanager> gm;
    engine::Ref<PlayGate> gate;

    // HudRig: the transition cover, hearts, pause and the end panels.
    engine::ObjectHandle hud_root;
    engine::Ref<engine::Animator> transition;  // "SceneTin", "SceneTout", "SceneTin_out"
    engine::ObjectHandle level_complete_panel;
    engine::ObjectHandle game_over_panel;
    engine::ObjectHandle pause_panel;
    engine::ObjectHandle star_group;
    engine::ObjectHandle star_transform;  // stars 0, 1, 2
    engine::Ref<engine::UiText> completed_level_text;
    engine::Ref<engine::UiText> coins_paid_text;         // on the level-complete panel
    engine::Ref<CompletionCountIn> completion_count_in;  // tells its stars and coins in turn
    engine::Ref<engine::UiText> loss_text;               // on the game-over panel: why it was lost
    engine::Ref<engine::UiText> level_number_text;       // the play HUD's "Level N"
    std::vector<engine::Ref<engine::UiImage>> hearts;    // icons 0 and 1, each with a "Hurt" animator
    engine::Ref<engine::UiImage> cross1, cross2;
    engine::ObjectHandle skip_offer;  // on the game-over panel
    engine::Ref<engine::Button> skip_button;
    engine::Ref<engine::UiText> skip_text;
    engine::Ref<engine::Button> complete_levels_button;  // back to the level selection
    engine::Ref<engine::Button> game_over_levels_button;
    engine::Ref<engine::Button> pause_button, resume_button;
    engine::Ref<engine::Button> next_button;  // on the level-complete panel
    engine::Ref<engine::Button> complete_retry_button, game_over_retry_button, pause_retry_button;
    engine::Ref<engine::Button> watch_button;  // the level-failed panel's: the lost attempt again

    // ComboBarRig: the combo bar, and its bottles' counters, red, green, blue.
    engine::ObjectHandle combo_bar;
    std::vector<engine::Ref<engine::UiText>> combo_texts;

    // Scene things the level files name (tutorial panels, combo pictures),
    // found by name when the levels are built.
    std::vector<engine::ObjectHandle> named_objects;

    // TutorialRig: the tutorial panels and the audio service's object.
    std::vector<engine::ObjectHandle> tutorial_panels;
    engine::ObjectHandle audio_object;

    // FormationRig: the formation display at the top of the HUD.
    engine::Ref<FormationUIManager> formation;

    // ScoreRig: the score panels on the level-complete panel.
    engine::Ref<ScoreManager> scores;
    engine::ObjectHandle score_label;

    // LevelsRig: the level loader with every level, the warning line.
    engine::Ref<TileManager> loader;

    // ShooterRig and LaneInputRig: the player and the lanes' input.
    engine::Ref<PlayerController> shooter;
    engine::Ref<MouseInputs> lane_input;

    // ProgressRig: the currencies and the save.
    engine::Ref<Currencymanager> cm;
    engine::Ref<Savemanager> sm;

    // LevelSelectRig: the level-selection screen.
    engine::ObjectHandle select_screen;  // shown and hidden as a whole
    engine::Ref<engine::Button> select_back_button;
    engine::Ref<LevelSelectionPanel> select_panel;
    engine::Ref<engine::UiText> select_coin_text;            // the coin balance
    engine::Ref<engine::UiText> select_star_text;            // stars earned out of 180
    std::vector<engine::Ref<engine::Button>> level_buttons;  // level i at position i

    // MusicRig: the level music.
    engine::Ref<AudioController> music;

    // OptionsRig: the fade cover, the options menu, the controller, and the
    // dimming behind the pause menu.
    MenuControls controls;
    engine::ObjectHandle overlay;
    engine::Ref<engine::Button> pause_options_button, pause_menu_button;

    // SaveNoticeRig: the banner saying this run cannot keep progress.
    engine::ObjectHandle save_notice;

    // FinaleRig: "You have finished every level", after the last level.
    engine::ObjectHandle finished_panel;
    engine::Ref<engine::Button> finished_button;
    // RemoteSettingsRig: the update prompt and what drives it.
    engine::Ref<RemoteSettingsManager> remote_settings;
    engine::ObjectHandle update_panel;  // shown and hidden as a whole
    engine::Ref<engine::Button> update_button, update_later_button;

    // TrackingRig: the install tracking's object, active once the player allows it.
    engine::ObjectHandle tracking;

    // ConsentRig: the player's consent, asked once.
    engine::ObjectHandle consent_panel;  // shown and hidden as a whole
    engine::Ref<engine::Button> consent_allow_button, consent_deny_button;

    // ShopRig: the shop screen, opened from the level selection.
    engine::ObjectHandle shop_screen;  // shown and hidden as a whole
    engine::Ref<ShopUIManager> shop;
    engine::Ref<engine::Button> shop_button;  // on the level selection

    // RewardRig: the timed chest on the level selection, and the panel that
    // shows a mystery reward (the chest's or a mystery bottle's).
    engine::Ref<TimedReward> chest;
    engine::Ref<engine::Button> chest_button;
    engine::Ref<ChestOpening> chest_opening;  // the chest's picture
    engine::ObjectHandle reward_panel;
    std::vector<engine::ObjectHandle> rewards;  // the displays, by the draw's index
    engine::Ref<engine::Button> reward_ok_button;

    // MysteryRig: the level-complete panel's mystery-bottle button.
    engine::Ref<engine::Button> mystery_button;

    // SwitchRig: the next-bottle switch and the per-colour switches 0..2.
    engine::Ref<Switcher> next_switch;
    std::vector<engine::Ref<Switcher>> colour_switches;

    // RatingRig: the rating prompt and its two answers.
    engine::ObjectHandle ratings_panel;
    engine::Ref<engine::Button> rate_button, no_rating_button;

    // The world's log, where the rigs report a part they find missing
    // (engine::expect): the scene's own mistake, never the player's.
    engine::Log* log = nullptr;
};

// Calls `f` with the parts behind `refs` when every one of them is there:
// a scene built from fewer rigs (as in tests) leaves the rest unwired.
template <class F, class... R>
void with(F&& f, const R&... refs) {
    if ((refs.get() && ...)) f(*refs.get()...);
}

// The default of a rig that has nothing to connect once all are built.
struct Rig {
    void wire(GameParts&) const {}
};

}  // namespace game
