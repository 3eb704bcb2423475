#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "levels/LevelSpec.h"
#include "levels/TutorialPanels.h"
#include "progress/ShopCatalog.h"
#include "scenes/Assets.h"
#include "services/DeploymentSettings.h"

namespace game {

// What the scenes are built from: the assets and the checked levels, loaded
// once when the game starts, and where the game scene begins.
struct GameContent {
    const Assets* assets = nullptr;
    std::vector<LevelSpec> levels;
    // The level music lists by intensity, by tune name.
    MusicTracks music;
    TutorialPanels tutorials;    // the panels levels name as TutorialPaneltoShow
    bool show_tutorials = true;  // off with --no-tutorials
    // Index of the level the game scene opens on; below 0 it opens on the
    // level-selection screen.
    int first_level = -1;
    // Store addresses, the remote keys' mapping, the tracking account.
    DeploymentSettings deployment;
    // The shop's characters, in shop order; the player's characters are made from them.
    std::vector<ShopItem> shop;
    // Milliseconds the timed chest stays closed after an opening.
    std::int32_t chest_wait_ms = 5000;
    // Asks the game to play the attempt just lost again; where it cannot
    // (no journal of the visit is kept) the level-failed panel offers none.
    std::function<void()> watch_attempt;
};

// The shop and the chest's wait from `assets_folder` into `content`; false,
// with every mistake in `errors`, when either file is broken (each broken
// file's mistakes end with a line saying which part cannot be opened).
bool load_economy(const engine::AssetFolder& assets, GameContent& content, std::vector<std::string>& errors);
bool load_economy(const std::filesystem::path& assets_folder, GameContent& content, std::vector<std::string>& errors);

}  // namespace game
