#pragma once
#include <functional>

#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The level-failed panel's "Watch" button, beside Retry: it asks the game
// to play the attempt just lost again. Without a way to play it (`watch`
// empty) the panel keeps Retry alone.
struct WatchAgainRig {
    std::function<void()> watch;

    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts&) const {}
};

}  // namespace game
