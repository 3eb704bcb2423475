#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace game {

class LevelDatacontainer;
class TileManager;

// The record's object whose picture the formation display shows in place
// of combo `slot` (0, 1, 2: the level's first, second, third combo): the
// fixed-score picture for a fake formation, else the record's combo
// pictures in order. Empty for a slot the formation does not show.
engine::ObjectHandle combo_picture(const LevelDatacontainer& data, std::size_t slot);

// Shows the player which combos the current level asks for: the pictures of
// its combos in one of three prepared layouts, by the level's formation, or
// the star panel in star mode. It draws every time its object becomes
// active and never hides anything itself; the scene hides the layouts.
class FormationUIManager : public engine::Behaviour {
public:
    engine::Ref<TileManager> TM;
    // Child 0: the one-combo layout (the fake formation's too), child 1 two
    // combos, child 2 three. In a layout, child 0 is shown, then come the
    // images (a UiImage each) and, in the one-combo layout, child 2's text.
    engine::ObjectHandle Formationpanel;
    engine::ObjectHandle StarPanel;  // child 0 is the star-mode display

    void DisplayFormation();
    // Hides every layout; their own children and the star panel stay as
    // they are.
    void Deactivate_formationUI_OnLevelComplete();

    void on_enable() override;
};

}  // namespace game
