/*
 * Shows or hides the options panel and stops the main or pause menu taking input.
 */
#include "levels/PanelOptions.h"

#include "levels/SceneIndices.h"
#include "platform/core/World.h"
#include "platform/ui/InteractionGroup.h"

namespace game {
namespace {

void stop_input(const engine::ObjectHandle& panel) {
    if (engine::GameObject* o = panel.get())
        if (auto* group = o->get<engine::InteractionGroup>()) group->interactable = false;
}

}  // namespace

void PanelOptions::DisableMainMenu() {
    stop_input(mainMenu);
}

void PanelOptions::DisablePauseMenu() {
    stop_input(pauseMenu);
}

void PanelOptions::ShowOptionsMenu() {
    set_active(optionsMenu, true);
}

void PanelOptions::HideOptionsMenu() {
    set_active(optionsMenu, false);
    // In the game scene the overlay is on once the options close; elsewhere it goes off.
    set_active(overlay, world().active_scene() == game_scene);
}

}  // namespace game
