#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EventHook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"

namespace game {

class AudioController;
class LevelDatacontainer;
class MiniPuzzle;
class MouseInputs;
class PlayerController;
class Savemanager;

// The level loader: keeps the level objects in play order with exactly one
// active, and on every level change tells the game scene, in a fixed order,
// that a new level has begun. Each level object carries its
// LevelDatacontainer; its child 0 holds the level's target bottles.
class TileManager : public engine::Behaviour {
public:
    std::vector<engine::ObjectHandle> Level;  // index 0 is level 1
    int currentLevel_toLoad = 0;
    int playablelevelLimit = 0;         // index of the last level LoadNextLevel reaches
    engine::EventHook levelComplete_e;  // raised on every level load

    engine::ObjectHandle BottleSwitchButton;                // single-button layout
    std::vector<engine::ObjectHandle> BottleSwitchButtons;  // three-button layout, 0..2
    bool SingleBottleSwitchbutton = true;

    engine::Ref<MiniPuzzle> MP;
    engine::Ref<MouseInputs> lanemanager;
    engine::Ref<PlayerController> plc;
    engine::Ref<AudioController> audioController;
    engine::ObjectHandle WarningLine;   // shown on moving levels
    engine::Ref<Savemanager> SM;        // how many levels the player has completed
    engine::ObjectHandle RatingsPanel;  // the rating prompt, shown at scene start when due

    // Off: no level shows its tutorial panel (designers trying a level,
    // scripted runs).
    bool show_tutorials = true;
    // Seconds of game time between a level's load and its tutorial panel.
    static constexpr double tutorial_delay = 1.2;

    void LoadNextLevel();
    void LoadLevel_ByIndex();
    void OnClick_LeveltoLoad(int i) { currentLevel_toLoad = i; }
    void LoadDataForNextLevel();
    void EnableWarninglineForMovableLevel();
    void MovableReset();
    // Puts the shooter back on the first bottle, the second one next.
    void Resetindex();

    // The record on Level[currentLevel_toLoad]; null when there is none.
    LevelDatacontainer* current_level_data() const;
    engine::GameObject* current_level() const { return level_object(currentLevel_toLoad); }
    // LoadNextLevel would leave the level list: this is the last playable level.
    bool at_last_level() const {
        return currentLevel_toLoad >= playablelevelLimit || !level_object(currentLevel_toLoad + 1);
    }

    void start() override;

private:
    engine::GameObject* level_object(int i) const;
    void SetBottleSwitchButtons();
    void ShowRatingPrompt();
    // The tutorial check of a level load, and its delayed step.
    void LoadTutorial();
    void ShowTutorialOnLevelStart();
    void tutorial_check_unless_retrying();
    void schedule_tutorial();
    static void restore_targets(engine::GameObject& level);

    engine::TimerId pending_tutorial_;
    int pending_level_ = -1;  // whose panel is waiting
};

}  // namespace game
