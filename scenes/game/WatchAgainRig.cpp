/*
 * Adds a "watch" button to the game over panel and moves the retry button aside for it; the panel
 * and retry button must be built first.
 */
#include "scenes/game/WatchAgainRig.h"

#include "platform/ui/Button.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiRect.h"
#include "presentation/ShownText.h"
#include "scenes/Palette.h"

namespace game {

void WatchAgainRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    engine::GameObject* lost = parts.game_over_panel.get();
    engine::Button* retry = parts.game_over_retry_button.get();
    // Without a watch action the panel stays as it was, with retry in its own place.
    if (!watch || !lost || !retry) return;
    namespace anchor = engine::ui_anchor;
    // The two share the bottom row as Next and Retry do on the complete panel.
    if (auto* rect = retry->game_object().get<engine::UiRect>())
        rect->set_layout(engine::UiLayout::at(anchor::bottom, {26, -6}, {34, 14}));
    // Centred at -10 and 26 and each 34 wide, the buttons span -27 to 7 and 9 to 43, a gap of 2.
    auto& button =
        engine::make_button(world, *lost, "Watch Button", engine::UiLayout::at(anchor::bottom, {-10, -6}, {34, 14}), "",
                            palette::gold_button());
    show_said(button, "button.watch");
    button.on_click.add(watch);
    parts.watch_button = &button;
}

}  // namespace game
