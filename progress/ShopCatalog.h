#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/AssetFolder.h"

// The characters the shop sells, from <assets>/shop.json:
//
//     {"characters": [
//       {"name": "Lad", "price": 0, "currency": "coins", "idle": "lad_idle", "throw": "lad_throw"},
//       ...]}
//
// Item i is shop page i, ownership entry i of the save and character i of
// the player. Every mistake names the file and the field, for example
//   assets/shop.json: characters[3].currency: unknown value "gems" (one of: coins, eggs, carrots)
namespace game {

enum class ShopCurrency { Coins, Eggs, Carrots };

struct ShopItem {
    std::string name;
    std::int32_t price = 0;
    ShopCurrency currency = ShopCurrency::Coins;
    std::string idle_sprite;   // standing
    std::string throw_sprite;  // throwing
};

// A new player owns item 0; the shop has at least two items.
inline constexpr std::size_t min_shop_items = 2;

// The shop file's text; `file` names it in messages. Nothing when it has mistakes.
std::optional<std::vector<ShopItem>> parse_shop_catalog(std::string_view text, const std::string& file,
                                                        std::vector<std::string>& errors);
// <assets_folder>/shop.json.
std::optional<std::vector<ShopItem>> load_shop_catalog(const engine::AssetFolder& assets,
                                                       std::vector<std::string>& errors);
std::optional<std::vector<ShopItem>> load_shop_catalog(const std::filesystem::path& assets_folder,
                                                       std::vector<std::string>& errors);

}  // namespace game
