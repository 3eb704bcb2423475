#pragma once
#include <string>

#include "platform/core/World.h"
#include "play/Gamemanager.h"
#include "presentation/ShownText.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The game scene's screen-space layers: the transition cover, the hearts,
// the level number, the pause button, and the level-complete, game-over and
// pause panels (hidden). Their buttons call the controller.
struct HudRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

// What the game-over panel says for the rule that lost the level. A level
// with no hearts to use is lost by its first mismatch, not by running out;
// a combo out of reach (`combo` 1 red, 2 green, 3 blue) is named.
SaidText loss_hint(Gamemanager::LossReason why, bool level_has_hearts = true, int combo = 0);
// The play HUD's level number: level index 0 reads "Level 1".
SaidText level_label(int level_index);

}  // namespace game
