#pragma once
#include <vector>

#include "platform/core/World.h"
#include "progress/ShopCatalog.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The shop: a screen over the level selection, opened from its "Shop"
// button, with one page per character (its picture and its button), the
// arrows and page counter, the balances, and the purchase and shortage
// pop-ups. A page's button buys with the currency of its item, or selects
// an owned character.
class ShopRig {
public:
    explicit ShopRig(const std::vector<ShopItem>& items) : items_(items) {}
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;

private:
    const std::vector<ShopItem>& items_;
};

}  // namespace game
