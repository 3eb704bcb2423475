/*
 * Builds the menu canvas with its title and buttons, then connects the buttons to the scene's
 * controller. build() leaves the canvas root and the buttons in parts, and wire() reads them back.
 * Between the two, parts.controls has to be filled, since the handlers act on its SceneOptions.
 */
#include "scenes/menu/MainMenuRig.h"

#include "levels/SceneOptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InteractionGroup.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiText.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"

namespace game {

void MainMenuRig::build(engine::World& world, const Assets&, MenuParts& parts) const {
    using engine::UiLayout;
    namespace anchor = engine::ui_anchor;
    auto& root = engine::make_canvas(world, "Menu Canvas").game_object();
    root.add<engine::InteractionGroup>();  // switched off while the game scene fades in
    parts.menu_root = &root;
    engine::make_text(world, root, "Title", UiLayout::at(anchor::top, {0, 16}, {100, 10}), "Bottle Lanes",
                      palette::gold);
    // The buttons sit 40, 24 and 8 up from the bottom edge. The play hint in MenuShowRig.cpp has
    // its own fixed offset beside Play, so the two must move together.
    parts.play_button = &engine::make_button(
        world, root, "Play Button", UiLayout::at(anchor::bottom, {0, -40}, {48, 16}), "Play", palette::gold_button());
    parts.options_button =
        &engine::make_button(world, root, "Options Button", UiLayout::at(anchor::bottom, {0, -24}, {48, 12}), "Options",
                             palette::gold_button());
    parts.quit_button = &engine::make_button(
        world, root, "Quit Button", UiLayout::at(anchor::bottom, {0, -8}, {48, 12}), "Quit", palette::gold_button());
}

void MainMenuRig::wire(MenuParts& parts) const {
    SceneOptions* options = parts.controls.scene_options.get();
    // Without SceneOptions, none of the buttons gets a handler, Options included.
    if (!options) return;
    if (engine::Button* play = parts.play_button.get())
        play->on_click.add(on(*options, [](SceneOptions& s) { s.StartGame(true); }));
    if (engine::Button* quit = parts.quit_button.get())
        quit->on_click.add(on(*options, [](SceneOptions& s) { s.QuitGame(); }));
    if (engine::Button* button = parts.options_button.get()) open_options_on(*button, parts.controls);
}

}  // namespace game
