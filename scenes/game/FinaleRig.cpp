#include "scenes/game/FinaleRig.h"

#include "levels/TileManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"

namespace game {
namespace {

using engine::UiLayout;
namespace anchor = engine::ui_anchor;

// As wide as the end panels, so it fits the narrowest screen.
constexpr float panel_width = 92;
constexpr float line_width = 88;

}  // namespace

void FinaleRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    auto& canvas = engine::make_canvas(world, "Finale Canvas", 30);
    auto& panel = engine::make_panel(world, canvas.game_object(), "FinishedPanel", UiLayout::centred({panel_width, 70}),
                                     palette::panel)
                      .game_object();
    engine::make_text(world, panel, "Title", UiLayout::at(anchor::top, {0, 6}, {line_width, 10}), "Well done!",
                      palette::gold);
    auto& message = engine::make_text(world, panel, "Message", UiLayout::at(anchor::top, {0, 22}, {line_width, 19}),
                                      finished_message, engine::Color::white());
    message.wrap = true;
    parts.finished_button = &engine::make_button(
        world, panel, "Title Button", UiLayout::at(anchor::bottom, {0, -6}, {40, 14}), "Title", palette::gold_button());
    panel.set_active(false);
    parts.finished_panel = &panel;
}

void FinaleRig::wire(GameParts& parts) const {
    engine::Button* button = parts.finished_button.get();
    if (!button) return;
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
