#pragma once
// A small scene for the tutorials and the rating prompt: the controller, the
// save manager (no data folder: the record is set by the test), the level
// loader with its levels, one tutorial panel per tutorial level, the audio
// object, the transition animator and the rating panel. The controller's
// play gate is blocked by the tutorial panels alone.
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "levels/TutorialManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/storage/SettingsStore.h"
#include "play/Balls.h"
#include "play/Gamemanager.h"
#include "play/PlayGate.h"
#include "progress/Savemanager.h"
#include "shooter/PlayerController.h"

namespace game::test {

class TutorialScene {
public:
    static constexpr double frame = 1.0 / 60.0;

    engine::World world;
    engine::SettingsStore memory_settings = engine::SettingsStore::in_memory(world.log());
    Gamemanager* gm = nullptr;
    PlayGate* gate = nullptr;
    Savemanager* save = nullptr;
    TileManager* tiles = nullptr;
    engine::Animator* transition = nullptr;
    engine::GameObject* audio = nullptr;
    engine::GameObject* ratings = nullptr;
    std::vector<engine::GameObject*> levels;
    std::vector<engine::GameObject*> panels;  // per level; null where the level teaches nothing
    int pauses = 0, unpauses = 0;

    // Levels flagged true show a tutorial. The first frame has not run yet:
    // set the save record and the settings before run().
    explicit TutorialScene(const std::vector<bool>& tutorial_levels, engine::SettingsStore* settings = nullptr) {
        world.log().set_echo(false);
        world.services().settings = settings ? settings : &memory_settings;
        Gamemanager::reset_statics();
        PlayerController::reset_statics();
        world.build([&] { build(tutorial_levels); });
    }

    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(frame);
    }
    void run_seconds(double seconds) { run(static_cast<int>(seconds / frame + 0.5)); }

    // Plays level `index` (0-based) the way the level selection opens it.
    void open_level(int index) {
        tiles->OnClick_LeveltoLoad(index);
        tiles->LoadLevel_ByIndex();
    }
    bool frozen() const { return world.time().time_scale() == 0; }
    std::size_t logged(const std::string& line) { return world.log().count(line); }

private:
    void build(const std::vector<bool>& tutorial_levels) {
        auto& controller = world.create("GameManager");
        gm = &controller.add<Gamemanager>();
        gate = &controller.add<PlayGate>();
        gate->gm = gm;
        gm->gate = gate;
        gm->PauseEvent.add([this] { ++pauses; });
        gm->UNPauseEvent.add([this] { ++unpauses; });
        save = &world.create("Savemanager").add<Savemanager>();
        audio = &world.create("Audio Manager");
        ratings = &world.create("RatingsPanel");
        ratings->set_active(false);
        transition = &world.create("Cover").add<engine::Animator>();
        tiles = &world.create("TileManager").add<TileManager>();
        for (std::size_t i = 0; i < tutorial_levels.size(); ++i) add_level(i, tutorial_levels[i]);
        tiles->playablelevelLimit = static_cast<int>(levels.size()) - 1;
        tiles->SM = save;
        tiles->RatingsPanel = ratings;
        gm->TM = tiles;
        gm->SM = save;
    }

    void add_level(std::size_t i, bool teaches) {
        auto& level = world.create("Level " + std::to_string(i + 1));
        auto& record = level.add<LevelDatacontainer>();
        // A target, so the controller does not see a level run out of them.
        world.create("Red 1", &world.create("Targets", &level)).add<Balls>();
        levels.push_back(&level);
        tiles->Level.push_back(&level);
        panels.push_back(nullptr);
        if (!teaches) return;
        auto& panel = world.create("Tutorial " + std::to_string(i + 1));
        panel.set_active(false);
        auto& tutorial = panel.add<TutorialManager>();
        tutorial.tutpanel = &panel;
        tutorial.Audiomanager = audio;
        tutorial.imganim = transition;
        record.ShowTutorial = true;
        record.TutorialPaneltoShow = &panel;
        gate->block_while_shown(panel);
        panels.back() = &panel;
    }
};

}  // namespace game::test
