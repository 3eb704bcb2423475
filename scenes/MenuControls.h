#pragma once
#include <memory>

#include "platform/core/World.h"
#include "scenes/Assets.h"

namespace engine {
class AnimationClip;
class Animator;
class Button;
}  // namespace engine

namespace game {

class OptionsMenu;
class SceneOptions;

// What the menu and the game scene share: the black cover that fades the
// screen in and out, the options menu, and the menu controller on them.
struct MenuControls {
    engine::Ref<SceneOptions> scene_options;
    engine::Ref<engine::Animator> cover;  // "toTransparent", "toOpaque"
    engine::ObjectHandle options_panel;
    engine::Ref<OptionsMenu> options_menu;
    engine::Ref<engine::Button> options_close;
};

// The cover's fade, either way, and so the wait before a scene change.
inline constexpr float fade_seconds = 0.5f;

// Builds the cover (black at first), the hidden options menu and the menu
// controller with its panels, and wires the options' own controls.
// `overlay` is the game scene's dimming behind its menus (empty in the menu).
MenuControls make_menu_controls(engine::World& world, const Assets& assets, engine::ObjectHandle main_menu,
                                engine::ObjectHandle pause_menu, engine::ObjectHandle overlay);

// A button that opens the options menu, and one that starts the scene change.
void open_options_on(engine::Button& button, const MenuControls& controls);

}  // namespace game
