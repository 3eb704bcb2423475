/*
 * Reads the shop and chest files into the game's content, storing their values only when both have
 * loaded, so a failure leaves the shop and the wait as they were.
 */
#include "scenes/GameContent.h"

#include "progress/ChestFile.h"

namespace game {

bool load_economy(const std::filesystem::path& assets_folder, GameContent& content, std::vector<std::string>& errors) {
    return load_economy(engine::AssetFolder(assets_folder, {"shop.json", "chest.json"}), content, errors);
}

bool load_economy(const engine::AssetFolder& assets, GameContent& content, std::vector<std::string>& errors) {
    // Each closing line names the file at fault, not the shop for both.
    auto shop = load_shop_catalog(assets, errors);
    if (!shop) errors.push_back("The shop in " + assets.path_of("shop.json").string() + " cannot be opened");
    // Read even when the shop has failed, so one run reports the mistakes of both files.
    auto wait = load_chest_wait(assets, errors);
    if (!wait) errors.push_back("The timed chest in " + assets.path_of("chest.json").string() + " cannot be opened");
    if (!shop || !wait) return false;
    content.shop = std::move(*shop);
    content.chest_wait_ms = *wait;
    return true;
}

}  // namespace game
