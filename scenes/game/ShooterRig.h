#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"
#include "scenes/game/GameTemplates.h"

namespace game {

// The player's character at the foot of the lanes: the shooter with its
// characters (one per shop item, each with a throw animation), the bottle in
// the hand, and the current and next bottle displays beside the field.
class ShooterRig {
public:
    explicit ShooterRig(const GameTemplates& templates) : templates_(templates) {}
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;

private:
    const GameTemplates& templates_;
};

}  // namespace game
