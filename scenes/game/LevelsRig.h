#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/GameContent.h"
#include "scenes/game/GameParts.h"
#include "scenes/game/GameTemplates.h"

namespace game {

// The level loader with every level of the content, built inactive (the
// loader shows the one it opens on), and the warning line it shows on
// moving levels. A level's combo texts are the combo bar's, by the names
// its file gives.
class LevelsRig {
public:
    LevelsRig(const GameContent& content, const GameTemplates& templates) : content_(content), templates_(templates) {}
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;

private:
    const GameContent& content_;
    const GameTemplates& templates_;
};

}  // namespace game
