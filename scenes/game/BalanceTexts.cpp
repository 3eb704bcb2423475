/*
 * Lays out an icon and a number per currency and keeps the numbers in step with the save. One
 * order, coins, eggs, carrots, runs through the currency table, the places, the texts and the
 * values read, so an index means the same currency in each.
 */
#include "scenes/game/BalanceTexts.h"

#include <string>

#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/Savemanager.h"
#include "scenes/Palette.h"

namespace game {

void BalanceTexts::refresh() {
    const Savemanager* save = SM.get();
    // make_balances leaves SM unset, so until the caller fills it in the texts keep their first
    // "0".
    if (!save) return;
    const SaveData& d = save->mysavedata;
    const std::array<std::int32_t, 3> now{d.Coins, d.ChickenCoins, d.RabitCoins};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        engine::UiText* t = texts[i].get();
        // shown_ forces the first write even when the balance equals the 0 that values_ starts
        // with; later, a balance still at 5 is skipped and one going from 5 to 6 is written.
        if (!t || (shown_[i] && now[i] == values_[i])) continue;
        t->text = std::to_string(now[i]);
        values_[i] = now[i];
        shown_[i] = true;
    }
}

BalanceTexts& make_balances(engine::World& world, const Assets& assets, engine::GameObject& parent,
                            const BalancePlaces& places) {
    using engine::UiLayout;
    namespace anchor = engine::ui_anchor;
    const struct {
        const char* name;
        const char* icon;
    } currencies[] = {{"Coins", "coin_icon"}, {"Eggs", "egg_icon"}, {"Carrots", "carrot_icon"}};
    auto& balances = parent.add<BalanceTexts>();
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Vec2 place = places.at[i];
        auto& icon =
            engine::make_image(world, parent, std::string(currencies[i].name) + " Icon",
                               UiLayout::at(anchor::top_left, place, {8, 8}), assets.sprite(currencies[i].icon));
        icon.native_size = true;
        icon.raycast_target = false;
        // The 9 is the icon's 8 pixels and a gap of 1: an icon at x 10 has its text at x 19.
        auto& text = engine::make_text(
            world, parent, currencies[i].name,
            UiLayout::at(anchor::top_left, {place.x + 9, place.y}, {places.text_width[i], 8}), "0", palette::gold);
        text.align = engine::TextAlign::Left;
        balances.texts[i] = &text;
    }
    return balances;
}

}  // namespace game
