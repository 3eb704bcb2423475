#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace game {

// Switches the menu panels of the menu and game scenes. The main menu and
// the pause menu each carry an interaction group, which turns every control
// below them on or off while they stay visible.
class PanelOptions : public engine::Behaviour {
public:
    engine::ObjectHandle mainMenu;
    engine::ObjectHandle optionsMenu;
    engine::ObjectHandle overlay;  // the game scene's dimming behind the options
    engine::ObjectHandle pauseMenu;

    void DisableMainMenu();
    void DisablePauseMenu();
    void ShowOptionsMenu();
    void HideOptionsMenu();
};

}  // namespace game
