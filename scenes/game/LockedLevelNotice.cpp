/*
 * Answers a tap on a locked level by finding its place in the panel's list, shaking the button and
 * showing a line that a timer clears.
 */
#include "scenes/game/LockedLevelNotice.h"

#include "levels/LevelSelectionPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"
#include "presentation/UiShake.h"

namespace game {

SaidText LockedLevelNotice::notice_for(int position) {
    // The position counts from 0, so for the button labelled 6 it is 5, the number of the level
    // before it.
    return {"levels.locked", {{"level", std::to_string(position)}}};
}

void LockedLevelNotice::tapped(engine::GameObject& level_button) {
    const LevelSelectionPanel* levels = panel.get();
    engine::UiText* line = text.get();
    const int position = levels ? levels->position_of(level_button) : -1;
    // Also stops when there is no panel, which gives -1.
    if (position < 1 || !line) return;
    if (auto* shake = level_button.get<UiShake>()) shake->shake();
    show_said(*line, notice_for(position));
    // Otherwise a second tap after 2 seconds would lose its line half a second later.
    world().scheduler().cancel(clear_);
    // Real time: the screen may stand over a frozen level.
    clear_ = world().after(
        *this, shown_seconds, [this] { on_disable(); }, engine::TimeClock::Real);
}

void LockedLevelNotice::on_disable() {
    if (engine::UiText* line = text.get()) line->text.clear();
}

}  // namespace game
