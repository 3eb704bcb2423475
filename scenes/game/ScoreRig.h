#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

class ScoreManager;

// The score on the level-complete panel: a "Score" label and, under it,
// one of three score panels (one, two or three combos) that the score
// manager fills from the level's record. Needs the HUD built first.
struct ScoreRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

// A level load: the score rows of the level before go, and panel 1 reads
// "Stars" again, the text a star-mode level keeps.
void clear_score(ScoreManager& scores, engine::GameObject* label);

}  // namespace game
