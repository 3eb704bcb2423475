#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

class FormationUIManager;

// The formation display at the top of the HUD, under the level number: the combos the level asks
// for, in one of three layouts, or the stars of a star-mode level. Also the
// combo pictures the level files name (RedComboPicture, ...,
// FinalComboPicture), kept out of sight. Needs the HUD built first.
struct FormationRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

// A level load: what the level before showed goes (its layouts, the star
// display, a one-combo level's name), then the display is switched on
// afresh, which draws the new level's formation.
void redraw_formation(FormationUIManager& display);
// The level is complete: the layouts and the star display go.
void hide_formation(FormationUIManager& display);

}  // namespace game
