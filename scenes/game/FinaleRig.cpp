/*
 * Makes the closing panel, hidden, and ties its button to the level loader. Building hands the
 * panel and the button over through the shared parts, so it has to run before wiring.
 */
#include "scenes/game/FinaleRig.h"

#include "levels/TileManager.h"
#include "platform/ui/Button.h"
#include "presentation/ShownText.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"
#include "scenes/game/ModalPanel.h"

namespace game {

void FinaleRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    const ModalPanel finale = make_modal_panel(world, "FinishedPanel", layer_order, "finale.title", "finale.message");
    parts.finished_button = &engine::make_button(world, *finale.panel, "Title Button",
                                                 engine::UiLayout::at(engine::ui_anchor::bottom, {0, -5}, {40, 14}), "",
                                                 palette::gold_button());
    // The button is made with an empty label; its words come from this key, as the panel's title
    // and message come from theirs.
    show_said(*parts.finished_button, "finale.to_title");
    finale.root->set_active(false);
    parts.finished_panel = finale.root;
}

void FinaleRig::wire(GameParts& parts) const {
    engine::Button* button = parts.finished_button.get();
    if (!engine::expect(button, *parts.log, "the game scene has no finished_button")) return;
    // The handle is copied into the click handler and looked up at the click: a panel that is gone
    // by then is passed over, and the loader still goes on.
    engine::ObjectHandle panel = parts.finished_panel;
    with(
        [button, panel](TileManager& loader) {
            button->on_click.add(on(loader, [panel](TileManager& t) {
                if (engine::GameObject* shown = panel.get()) shown->set_active(false);
                t.LoadNextLevel();  // past the last level: the first scene
            }));
        },
        parts.loader);
}

}  // namespace game
