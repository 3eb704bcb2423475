#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"
#include "scenes/game/GameTemplates.h"

namespace game {

// The controller of the level in play, with its cell and effect templates
// and its sounds; once every part is built it is handed the puzzle, the
// loader, the panels, the hearts and the progress keepers.
class ControllerRig {
public:
    explicit ControllerRig(const GameTemplates& templates) : templates_(templates) {}
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;

private:
    const GameTemplates& templates_;
};

}  // namespace game
