/*
 * Builds the reward panel with one hidden display for each entry of a table, the balances and the
 * OK button. The displays go into parts in table order, and wire() passes them on to the
 * Currencymanager in that same order, so a display's place in the table is also its index there.
 * OK tells the currency manager to end the reward and then hides the panel.
 */
#include "scenes/game/RewardRig.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "presentation/PanelFadeIn.h"
#include "presentation/ShownText.h"
#include "progress/Currencymanager.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"
#include "scenes/game/BalanceTexts.h"

namespace game {
namespace {

using engine::Color;
using engine::UiLayout;
namespace anchor = engine::ui_anchor;

constexpr Color reward_colour{0.24f, 0.2f, 0.42f, 1};

// What each display of the draw shows; display 0 is never drawn, and the
// rarer grants all share the surprise.
struct RewardLook {
    const char* icon;
    const char* text;    // its key
    const char* amount;  // its {amount}
};
// The order is part of the meaning: entry 2 becomes "Reward 2" and Rewards[2], the 100 coins.
// Moving or inserting a row changes which display an index shows. Rows with an empty amount still
// pass it on to their text.
constexpr RewardLook looks[] = {
    {"gift", "reward.nothing", ""},      {"coin_icon", "reward.coins", "50"}, {"coin_icon", "reward.coins", "100"},
    {"coin_icon", "reward.coins", "10"}, {"egg_icon", "reward.eggs", "5"},    {"carrot_icon", "reward.carrot", "1"},
    {"gift", "reward.surprise", ""},
};

// Makes one display, hidden. Every display gets the same place on the panel, so two active at once
// would be drawn over each other. The index must be a valid one for looks, as it is not checked
// here.
engine::GameObject& make_display(engine::World& world, const Assets& assets, engine::GameObject& panel, int index) {
    auto& display = engine::make_ui_object(world, panel, "Reward " + std::to_string(index),
                                           UiLayout::at(anchor::top, {0, 18}, {80, 14}));
    auto& icon = engine::make_image(world, display, "Icon", UiLayout::at(anchor::left, {4, 0}, {12, 12}),
                                    assets.sprite(looks[index].icon));
    icon.native_size = true;
    icon.raycast_target = false;
    auto& text =
        engine::make_text(world, display, "Text", UiLayout::at(anchor::left, {18, 0}, {60, 10}), "", Color::white());
    text.align = engine::TextAlign::Left;
    show_said(text, looks[index].text, {{"amount", looks[index].amount}});
    display.set_active(false);
    return display;
}

}  // namespace

void RewardRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    auto& canvas = engine::make_canvas(world, "Reward Canvas", 30);
    // Lighter than the screens it covers, so it stands out from them.
    auto& panel =
        engine::make_panel(world, canvas.game_object(), "RewardPanel", UiLayout::centred({90, 76}), reward_colour)
            .game_object();
    parts.reward_panel = &panel;
    add_fade_in(panel);
    show_said(engine::make_text(world, panel, "Title", UiLayout::at(anchor::top, {0, 5}, {84, 10}), "", palette::gold),
              "reward.title");
    // The count follows the table, so a new row gets its display without a change here. The
    // displays are appended, so parts.rewards must be empty beforehand for the indexes to match.
    for (int i = 0; i < static_cast<int>(std::size(looks)); ++i)
        parts.rewards.emplace_back(&make_display(world, assets, panel, i));

    // The balances after the grant, so a surprise shows what it was.
    make_balances(world, assets, panel, {{{{4, 34}, {4, 44}, {46, 44}}}, {{72, 30, 30}}});
    parts.reward_ok_button = &engine::make_button(
        world, panel, "OK Button", UiLayout::at(anchor::bottom, {0, -5}, {36, 12}), "", palette::gold_button());
    show_said(*parts.reward_ok_button, "button.ok");
    parts.reward_ok_button->shortcut = engine::ButtonShortcut::Close;  // Escape, a pad's Start
    // Starts hidden, as do the displays in it: showing the panel alone shows no reward until one
    // of them is made active too.
    panel.set_active(false);
}

void RewardRig::wire(GameParts& parts) const {
    // The balances are looked up on the panel object itself and get the save manager here, before
    // the check below, so they are wired even when there is no currency manager.
    if (engine::GameObject* panel = parts.reward_panel.get())
        if (auto* balances = panel->get<BalanceTexts>()) balances->SM = parts.sm;
    Currencymanager* cm = parts.cm.get();
    // Without a currency manager the displays are not handed over and OK gets no handler.
    if (!engine::expect(cm, *parts.log, "the game scene has no Currencymanager")) return;
    // Replaces whatever the list held, so the indexes start from 0 with the first display.
    cm->Rewards.assign(parts.rewards.begin(), parts.rewards.end());
    engine::ObjectHandle panel = parts.reward_panel;
    if (engine::Button* ok = parts.reward_ok_button.get())
        ok->on_click.add(on(*cm, [panel](Currencymanager& c) {
            // Called while the panel is still active; the panel goes away after it.
            c.DisableReward();
            if (panel) panel->set_active(false);
        }));
}

}  // namespace game
