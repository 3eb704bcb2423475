#pragma once
#include <cstdint>

#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"
#include "scenes/game/GameTemplates.h"

namespace game {

// The timed chest: its button on the level selection (the chest and its
// "OPEN" or countdown), and the chest itself, which stays in play all the
// time so it also sounds and sparkles for a mystery bottle picked up in a
// level. It opens once every `wait_ms` milliseconds.
class ChestRig {
public:
    ChestRig(const GameTemplates& templates, std::int32_t wait_ms) : templates_(templates), wait_ms_(wait_ms) {}
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts&) const {}

private:
    const GameTemplates& templates_;
    std::int32_t wait_ms_;
};

}  // namespace game
