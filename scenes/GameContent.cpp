#include "scenes/GameContent.h"

#include "progress/ChestFile.h"

namespace game {

bool load_economy(const std::filesystem::path& assets_folder, GameContent& content, std::vector<std::string>& errors) {
    auto shop = load_shop_catalog(assets_folder, errors);
    auto wait = load_chest_wait(assets_folder, errors);
    if (!shop || !wait) return false;
    content.shop = std::move(*shop);
    content.chest_wait_ms = *wait;
    return true;
}

}  // namespace game
