/*
 * Moves play from one level to the next by switching level objects on and off. The index
 * currentLevel_toLoad is the shared state: the per-level steps find the level and its record
 * through it, so it must be set before they run. Both loaders restore hit targets, activate the
 * level, do the tutorial check and then call LoadDataForNextLevel(), which refreshes the parts of
 * the scene that depend on the level. A tutorial panel comes later, from a timer.
 */
#include "levels/TileManager.h"

#include <string>

#include "levels/AudioController.h"
#include "levels/LevelDatacontainer.h"
#include "levels/RatingPrompt.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"
#include "play/Gamemanager.h"
#include "progress/Savemanager.h"
#include "puzzle/MiniPuzzle.h"
#include "shooter/MouseInputs.h"
#include "shooter/Move.h"
#include "shooter/PlayerController.h"

namespace game {

namespace {

void activate_tree(engine::GameObject& object) {
    object.set_active(true);
    for (engine::GameObject* child : object.children()) activate_tree(*child);
}

}  // namespace

void TileManager::start() {
    // Only the entry at currentLevel_toLoad stays on. This is not a full load: levelComplete_e is
    // not raised and no tutorial is checked.
    for (std::size_t i = 0; i < Level.size(); ++i) set_active(Level[i], static_cast<int>(i) == currentLevel_toLoad);
    SetBottleSwitchButtons();
    ShowRatingPrompt();
}

// --- Loads

void TileManager::LoadNextLevel() {
    engine::GameObject* current = current_level();
    if (current) {
        // The next level's targets are not restored on entry here, so each level is made whole as
        // it is left.
        restore_targets(*current);
        current->set_active(false);
    }
    if (!at_last_level()) {
        level_object(currentLevel_toLoad + 1)->set_active(true);
        // The index moves before the two calls below because both look up the level through it.
        // With playablelevelLimit at 9, index 8 goes on to 9, while at 9 the else branch runs.
        currentLevel_toLoad += 1;
        tutorial_check_unless_retrying();
        LoadDataForNextLevel();
    } else {
        // Past the last playable level: back to the first scene.
        currentLevel_toLoad = 0;
        world().load_scene(0);
    }
}

void TileManager::LoadLevel_ByIndex() {
    // Checked before any object changes, so a bad index leaves the level objects as they are.
    // Index 4 appears as level 5 in the message and in the analytics.
    if (!current_level()) {
        world().log().error("There is no level " + std::to_string(currentLevel_toLoad + 1) + " to load");
        return;
    }
    for (std::size_t i = 0; i < Level.size(); ++i) {
        engine::GameObject* level = Level[i].get();
        if (!level) continue;
        if (static_cast<int>(i) == currentLevel_toLoad) {
            restore_targets(*level);
            level->set_active(true);
        } else {
            level->set_active(false);
        }
    }
    tutorial_check_unless_retrying();
    LoadDataForNextLevel();
    if (auto* analytics = world().services().analytics) analytics->level_start(currentLevel_toLoad + 1);
}

void TileManager::LoadDataForNextLevel() {
    // A level played again starts with its formation where it began, also
    // when its object was already active and so was not enabled anew.
    MovableReset();
    SetBottleSwitchButtons();
    if (AudioController* music = audioController.get()) music->SetLevelMusic();
    if (MiniPuzzle* puzzle = MP.get()) {
        puzzle->LoadLevelTexts_Objects();
        puzzle->SolvePuzzle_DestroyChild();
    }
    if (MouseInputs* lanes = lanemanager.get()) lanes->SetlanesActive();
    levelComplete_e.invoke();
    if (Gamemanager* gm = Gamemanager::instance.get()) gm->reset_for_level();
    EnableWarninglineForMovableLevel();
}

// --- Per-level pieces

void TileManager::SetBottleSwitchButtons() {
    const LevelDatacontainer* data = current_level_data();
    // Without a record the buttons keep the state they had.
    if (!data) return;
    if (SingleBottleSwitchbutton) {
        set_active(BottleSwitchButton, data->BottleSwitch);
        return;
    }
    set_active(BottleSwitchButton, false);
    // With BottleSwitch set and NoOfShootableBottles at 2, the first two buttons show and the
    // third hides; at 3 all three show. Without BottleSwitch none do.
    const bool third = data->BottleSwitch && data->NoOfShootableBottles >= 3;
    const bool shown[3] = {data->BottleSwitch, data->BottleSwitch, third};
    for (std::size_t i = 0; i < 3 && i < BottleSwitchButtons.size(); ++i) set_active(BottleSwitchButtons[i], shown[i]);
}

void TileManager::EnableWarninglineForMovableLevel() {
    const LevelDatacontainer* data = current_level_data();
    set_active(WarningLine, data && data->isMovableLevel);
}

void TileManager::MovableReset() {
    const LevelDatacontainer* data = current_level_data();
    engine::GameObject* level = current_level();
    if (!data || !data->isMovableLevel || !level) return;
    if (engine::GameObject* formation = level->child(0))
        if (Move* move = formation->get<Move>()) move->reset();
}

void TileManager::Resetindex() {
    if (PlayerController* shooter = plc.get()) shooter->reset_index();
}

// Hit targets were only deactivated; this makes the level whole again.
void TileManager::restore_targets(engine::GameObject& level) {
    if (engine::GameObject* targets = level.child(0))
        for (engine::GameObject* target : targets->children()) activate_tree(*target);
}

// --- The rating prompt

void TileManager::ShowRatingPrompt() {
    const Savemanager* save = SM.get();
    if (!save || !rating_prompt::due(save->mysavedata.Levelunlocked, world().services().settings)) return;
    world().log().error("rate us");
    set_active(RatingsPanel, true);
}

// --- Tutorials

void TileManager::tutorial_check_unless_retrying() {
    // A panel still waiting belongs to the level being left; one the player
    // has not seen yet stays with a retry of its own level, from the retry's
    // start.
    const bool unseen = world().scheduler().is_pending(pending_tutorial_) && pending_level_ == currentLevel_toLoad;
    // The pending state has to be read before this cancel ends it. The retry flag below is
    // likewise read before LoadDataForNextLevel() resets the Gamemanager.
    world().scheduler().cancel(pending_tutorial_);
    pending_tutorial_ = {};
    const Gamemanager* gm = Gamemanager::instance.get();
    if (!(gm && gm->isRetrying))
        LoadTutorial();
    else if (unseen)
        schedule_tutorial();
}

void TileManager::LoadTutorial() {
    const LevelDatacontainer* data = current_level_data();
    const Savemanager* save = SM.get();
    if (!show_tutorials || !data || !save) return;
    // Levelunlocked counts completed levels while the index starts at 0, so they are equal only on
    // the first level not yet completed: 3 completed matches index 3, the fourth level. Replays of
    // earlier levels get no panel.
    if (save->mysavedata.Levelunlocked != currentLevel_toLoad || !data->ShowTutorial) return;
    world().log().info("Tutorials are here" + current_level()->name());
    schedule_tutorial();
}

void TileManager::schedule_tutorial() {
    // Kept so that a retry can tell whether the waiting panel is its own level's; the retry then
    // waits the full delay again.
    pending_level_ = currentLevel_toLoad;
    pending_tutorial_ = world().after(*this, tutorial_delay, [this] { ShowTutorialOnLevelStart(); });
}

void TileManager::ShowTutorialOnLevelStart() {
    pending_tutorial_ = {};
    // A tutorial stops time, and an end panel or a scene change must not
    // stand still; the level is not completed, so it teaches next time.
    if (const Gamemanager* gm = Gamemanager::instance.get(); gm && gm->pause_refused()) return;
    const LevelDatacontainer* data = current_level_data();
    engine::GameObject* panel = data ? data->TutorialPaneltoShow.get() : nullptr;
    if (!panel) {
        if (data) world().log().warning("The tutorial of " + current_level()->name() + " has no panel to show");
        return;
    }
    panel->set_active(true);
    if (Gamemanager* gm = Gamemanager::instance.get()) gm->OnClickPause();
}

// --- Lookups

LevelDatacontainer* TileManager::current_level_data() const {
    const engine::GameObject* level = current_level();
    return level ? level->get<LevelDatacontainer>() : nullptr;
}

engine::GameObject* TileManager::level_object(int i) const {
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    if (i < 0 || i >= static_cast<int>(Level.size())) return nullptr;
    return Level[static_cast<std::size_t>(i)].get();
}

}  // namespace game
