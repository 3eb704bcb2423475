#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "scenes/MenuControls.h"

namespace engine {
class Button;
}

namespace game {

// What the menu scene's rigs hand to one another, as GameParts does for
// the game scene.
struct MenuParts {
    engine::ObjectHandle menu_root;  // the menu canvas's object
    engine::Ref<engine::Button> play_button;
    engine::Ref<engine::Button> options_button;
    engine::Ref<engine::Button> quit_button;  // none in a page or on a phone
    engine::ObjectHandle quit_prompt;         // "Quit the game?", hidden
    engine::Ref<engine::Button> quit_yes, quit_no;

    // MenuControllerRig: the fade cover, the options menu and the controller.
    MenuControls controls;
};

}  // namespace game
