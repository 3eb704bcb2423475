#pragma once
#include <vector>

#include "platform/core/World.h"
#include "progress/ShopCatalog.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"
#include "scenes/game/GameTemplates.h"

namespace game {

// The player's character at the foot of the lanes: the shooter with its
// characters (one per shop item, each with a throw animation), the bottle in
// the hand, and the current and next bottle displays beside the field.
class ShooterRig {
public:
    // One character per shop item, in shop order; the first is shown until
    // the save says otherwise.
    ShooterRig(const GameTemplates& templates, const std::vector<ShopItem>& characters)
        : templates_(templates), characters_(characters) {}
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;

private:
    const GameTemplates& templates_;
    const std::vector<ShopItem>& characters_;
};

}  // namespace game
