/*
 * Stacks the combo bottles by the measured bottom of each drawn count while the display stands
 * down the side, and otherwise writes back the heights recorded at the start. That record runs
 * parallel to the counts, so they must be filled in before start and keep their order.
 */
#include "scenes/game/CounterColumn.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "presentation/TextInk.h"
#include "scenes/game/SevenLaneLayout.h"

namespace game {
namespace {

engine::UiRect* bottle_rect(const engine::UiText& count) {
    engine::GameObject* bottle = count.game_object().parent();
    return bottle ? bottle->get<engine::UiRect>() : nullptr;
}

}  // namespace

void CounterColumn::start() {
    for (const auto& count : counts) {
        const engine::UiRect* rect = count ? bottle_rect(*count) : nullptr;
        // A missing count or bottle still takes an entry, so that index i means the same counter
        // in both lists.
        across_y_.push_back(rect ? rect->offset.y : 0);
    }
}

void CounterColumn::late_update() {
    const SevenLaneLayout* layout = placement.get();
    const bool down = layout && layout->down_the_side();
    const engine::Canvas* canvas = canvas_above(game_object());
    // The first counter's height starts the stack; if its bottle is hidden, the next one shown
    // moves up there.
    float y = across_y_.empty() ? 0 : across_y_.front();
    for (std::size_t i = 0; i < counts.size() && i < across_y_.size(); ++i) {
        const engine::UiText* count = counts[i].get();
        engine::UiRect* rect = count ? bottle_rect(*count) : nullptr;
        if (!rect) continue;
        if (!down || !canvas) {
            rect->offset.y = across_y_[i];
            continue;
        }
        if (!count->game_object().parent()->active_self()) continue;  // a combo the level does not ask for
        rect->offset.y = y;
        const engine::IntRect bottle = engine::ui_rect_of(*count->game_object().parent());
        const engine::IntRect ink =
            count->drawn_rect({engine::ui_rect_of(count->game_object()), {1, 1}, 1, &canvas->font()});
        // An empty count has no ink, so the bottle's own bottom edge counts instead. With a bottle
        // top at 40 and ink down to 63, the next bottle starts 23 + 2 = 25 lower.
        const int bottom = ink.height > 0 ? ink.y + ink.height : bottle.y + bottle.height;
        y += static_cast<float>(bottom - bottle.y) + gap;
    }
}

}  // namespace game
