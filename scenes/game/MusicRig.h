#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/GameContent.h"
#include "scenes/game/GameParts.h"

namespace game {

// The level music: the tracks of the content's music lists, the level
// selection's tune and the win's. The loader asks for a level's track on
// every load; the level-complete panel opening plays the win; the level
// selection coming back into view plays its tune.
class MusicRig {
public:
    explicit MusicRig(const GameContent& content) : content_(content) {}
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;

private:
    const GameContent& content_;
};

}  // namespace game
