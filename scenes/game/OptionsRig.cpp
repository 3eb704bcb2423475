#include "scenes/game/OptionsRig.h"

#include "levels/SceneOptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InteractionGroup.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "play/Gamemanager.h"
#include "presentation/ShownText.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"
#include "scenes/VisibilityHooks.h"

namespace game {
namespace {

using engine::UiLayout;
namespace anchor = engine::ui_anchor;

constexpr int dim_layer = 9;  // just below the HUD and its panels

}  // namespace

void OptionsRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    auto& dim_canvas = engine::make_canvas(world, "Dim Canvas", dim_layer);
    auto& dim =
        engine::make_panel(world, dim_canvas.game_object(), "Overlay", UiLayout::fill(), engine::Color{0, 0, 0, 0.45f});
    dim.game_object().set_active(false);
    parts.overlay = &dim.game_object();
    if (engine::GameObject* paused = parts.pause_panel.get()) {
        // The options switch the pause panel's buttons off through its group
        // (its fade's, when it has one).
        if (!paused->get<engine::InteractionGroup>()) paused->add<engine::InteractionGroup>();
        const auto look = palette::gold_button();
        parts.pause_options_button = &engine::make_button(world, *paused, "Options Button",
                                                          UiLayout::at(anchor::bottom, {-22, -4}, {40, 12}), "", look);
        show_said(*parts.pause_options_button, "pause.options");
        parts.pause_menu_button = &engine::make_button(world, *paused, "Menu Button",
                                                       UiLayout::at(anchor::bottom, {22, -4}, {40, 12}), "", look);
        show_said(*parts.pause_menu_button, "pause.menu");
    }
    // The options leave the dimming to the pause panel (wire()).
    parts.controls = make_menu_controls(world, assets, parts.select_screen, parts.pause_panel, {});
}

void OptionsRig::wire(GameParts& parts) const {
    SceneOptions* options = parts.controls.scene_options.get();
    Gamemanager* gm = parts.gm.get();
    if (!options || !gm) return;
    if (engine::Button* button = parts.pause_options_button.get()) open_options_on(*button, parts.controls);
    // Time runs again for the fade; play stays shut while the scene changes.
    engine::Ref<Gamemanager> controller = gm;
    if (engine::Button* button = parts.pause_menu_button.get())
        button->on_click.add(on(*options, [controller](SceneOptions& s) {
            s.StartGame(false);
            if (Gamemanager* g = controller.get()) g->OnClickUNPause();
        }));
    // The pause dimming shows while the pause panel does, and at no other
    // time: a pause that shows no panel (a tutorial's) dims nothing.
    engine::GameObject* paused = parts.pause_panel.get();
    engine::ObjectHandle overlay = parts.overlay;
    if (!paused || !overlay) return;
    VisibilityHooks& hooks = hooks_of(*paused);
    hooks.shown.add([overlay] {
        if (overlay) overlay->set_active(true);
    });
    hooks.hidden.add([overlay] {
        if (overlay) overlay->set_active(false);
    });
}

}  // namespace game
