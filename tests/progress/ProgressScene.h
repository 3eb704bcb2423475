#pragma once
// The part of the game scene that keeps progress, built by hand on a real
// data folder: the save manager with its characters, the currency manager
// with its texts and skip button, the level loader with one level, and the
// level-play controller (present for its hearts only, it never runs).
#include <string>
#include <vector>

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/core/World.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/storage/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "play/Gamemanager.h"
#include "progress/Currencymanager.h"
#include "progress/SaveFile.h"
#include "progress/Savemanager.h"
#include "tests/progress/TempFolder.h"

namespace game::test {

struct ProgressOptions {
    SaveData configured{};  // the scene's record, used before a file exists
    int characters = 2;
    Hearts heart = Hearts::two_hearts;
    int coins_per_star = 10;
    int rewards = 7;
    int levels = 10;
    bool background_saves = false;    // the game's way; the tests' frames see the file at once without
    bool data_folder_shared = false;  // another copy of the game owns the folder
};

class ProgressScene {
public:
    explicit ProgressScene(const std::filesystem::path& folder, ProgressOptions options = {}) : analytics(clock) {
        world.log().set_echo(false);
        world.services().data_folder = folder;
        world.services().data_folder_shared = options.data_folder_shared;
        world.services().analytics = &analytics;
        Gamemanager::reset_statics();
        world.build([&] { build(options); });
    }
    ~ProgressScene() {
        world.shutdown();
        Gamemanager::reset_statics();
    }

    SaveData& record() { return sm->mysavedata; }
    std::filesystem::path file() { return world.services().data_folder / "Player.dat"; }
    // The file as the end of this frame leaves it.
    SaveData on_disk() {
        sm->write_pending_save();
        sm->finish_saves();
        SaveData read;
        std::string error;
        if (read_save_file(file(), read, error) != SaveFileRead::Loaded) ADD_FAILURE() << error;
        return read;
    }
    std::size_t errors_beginning(const char* prefix) {
        return world.log().count_prefix(engine::LogLevel::Error, prefix);
    }
    std::size_t lines_beginning(engine::LogLevel level, const char* prefix) {
        return world.log().count_prefix(level, prefix);
    }

    engine::FixedClock clock;
    engine::LocalAnalytics analytics;
    engine::World world{7};
    Savemanager* sm = nullptr;
    Currencymanager* cm = nullptr;
    TileManager* tm = nullptr;
    Gamemanager* gm = nullptr;
    LevelDatacontainer* level = nullptr;
    engine::GameObject* characters = nullptr;
    engine::UiText *coin_text = nullptr, *total_coin_text = nullptr, *star_text = nullptr, *skip_text = nullptr;
    engine::Button* skip_button = nullptr;
    std::vector<engine::GameObject*> rewards;

private:
    engine::UiText* text(const char* name) { return &world.create(name).add<engine::UiText>(); }

    void build(const ProgressOptions& options) {
        auto& loader = world.create("TileManager");
        tm = &loader.add<TileManager>();
        for (int i = 0; i < options.levels; ++i) {
            auto& level_object = world.create("Level " + std::to_string(i + 1));
            auto& data = level_object.add<LevelDatacontainer>();
            data.CoinsOnLevelComplete = options.coins_per_star;
            data.heart = options.heart;
            world.create("Targets", &level_object);
            tm->Level.emplace_back(&level_object);
            if (i == 0) level = &data;
        }

        auto& controller = world.create("Gamemanager");
        gm = &controller.add<Gamemanager>();
        gm->set_enabled(false);  // only its hearts are read
        Gamemanager::instance = gm;

        characters = &world.create("Characters");
        for (int i = 0; i < options.characters; ++i) world.create("Character " + std::to_string(i), characters);

        coin_text = text("CoinText");
        total_coin_text = text("TotalCoinText");
        star_text = text("DispalyStarText");
        skip_text = text("LevelSkipcoinText");
        skip_button = &world.create("Skip Button").add<engine::Button>();
        auto& currencies = world.create("Currencymanager");
        cm = &currencies.add<Currencymanager>();
        cm->CoinText = coin_text;
        cm->TotalCoinText = total_coin_text;
        cm->DispalyStarText = star_text;
        cm->LevelSkipcoinText = skip_text;
        cm->LevelSkipcoinButton = skip_button;
        for (int i = 0; i < options.rewards; ++i) {
            rewards.push_back(&world.create("Reward " + std::to_string(i)));
            cm->Rewards.emplace_back(rewards.back());
        }

        auto& save = world.create("Savemanager");
        sm = &save.add<Savemanager>();
        sm->mysavedata = options.configured;
        sm->Player = characters;
        sm->flush_to_disk = false;  // a kill, not a power cut, is what the tests make
        sm->write_in_background = options.background_saves;
    }
};

}  // namespace game::test
