/*
 * Builds the shop screen with one page per item, then connects it to the save, the currency
 * manager and the shooter. The order of the item list ties everything together: pages, prices,
 * names, currencies and click handlers use the same index. The build step leaves the screen and
 * its manager in the shared parts, and the wire step must follow it, because it reads both.
 * Showing the screen triggers a hook that picks the page and refreshes the buttons, so the opening
 * button needs only to make the screen active.
 */
#include "scenes/game/ShopRig.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"
#include "progress/Currencymanager.h"
#include "progress/Savemanager.h"
#include "progress/ShopUIManager.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"
#include "scenes/VisibilityHooks.h"
#include "scenes/game/BalanceTexts.h"
#include "scenes/game/Controllers.h"

namespace game {
namespace {

using engine::Color;
using engine::UiLayout;
namespace anchor = engine::ui_anchor;

// The selected character's button: green for the one in play.
constexpr Color selected_colour{0.45f, 1, 0.5f, 1};
constexpr Color shortage_colour{1, 0.45f, 0.4f, 1};
// A whole number, so each pixel of the art becomes an even block of 4 by 4.
constexpr int picture_scale = 4;  // the character on its page, four times its size
constexpr float picture_y = 2;

// Coins leave the switch by the break and share the last return with a value outside the enum, so
// there is an icon name in each case.
const char* currency_icon(ShopCurrency currency) {
    switch (currency) {
        case ShopCurrency::Eggs:
            return "egg_icon";
        case ShopCurrency::Carrots:
            return "carrot_icon";
        case ShopCurrency::Coins:
            break;
    }
    return "coin_icon";
}

// These pictures lie on top of a button. With raycasts off, a tap on the icon or the mark reaches
// the button beneath.
engine::UiImage& native_image(engine::World& world, engine::GameObject& parent, const char* name,
                              const UiLayout& layout, engine::Sprite sprite) {
    auto& image = engine::make_image(world, parent, name, layout, sprite);
    image.native_size = true;
    image.raycast_target = false;
    return image;
}

// A page: the item's button first (its label, its price icon and the mark
// the selected character's button carries), then the character's picture
// above it.
void make_page(engine::World& world, const Assets& assets, engine::GameObject& pages, const ShopItem& item) {
    // The page's name carries the item's name, while the children have the same names on each
    // page, so a child has to be looked up from its own page.
    auto& page = engine::make_ui_object(world, pages, "Page " + item.name, UiLayout::fill());
    auto& object = engine::make_ui_object(world, page, "Item Button", UiLayout::at(anchor::top, {0, 64}, {56, 14}));
    auto& face = object.add<engine::UiImage>(assets.sprite("shop_button"));
    face.native_size = true;
    auto& buy = object.add<engine::Button>();
    buy.target_graphic = &face;
    buy.preferred_focus = true;  // keys and pads start on the item, not on the way back
    auto& label = engine::make_text(world, object, "Label", UiLayout::fill(), "", Color::white());
    label.raycast_target = false;
    native_image(world, object, "Price Icon", UiLayout::at(anchor::left, {4, 0}, {8, 8}),
                 assets.sprite(currency_icon(item.currency)));
    native_image(world, object, "Selected Mark", UiLayout::at(anchor::right, {-4, 0}, {7, 6}),
                 assets.sprite("selected_mark"))
        .game_object()
        .set_active(false);
    // The size comes from the sprite: one 15 high is drawn 60 high, from 2 to 62 down the page,
    // just clear of the button at 64. One 16 high would end at 66 and overlap the button by 2.
    // Taller art needs a smaller scale or a lower button.
    const engine::Sprite picture = assets.sprite(item.idle_sprite);
    auto& character = engine::make_image(world, page, "Picture",
                                         UiLayout::at(anchor::top, {0, picture_y},
                                                      {static_cast<float>(picture.width() * picture_scale),
                                                       static_cast<float>(picture.height() * picture_scale)}),
                                         picture);
    character.raycast_target = false;
    character.game_object().add<engine::Animator>(
        controllers::shop_picture(picture_y, static_cast<float>(picture_scale)));
}

// Both pop-ups share one place, 118 down the screen. The item button starts 36 + 64 = 100 down and
// is 14 high, so it ends at 114 and leaves a gap of 4. They start hidden and empty, and take no
// taps.
engine::UiText& make_pop_up(engine::World& world, engine::GameObject& screen, const char* name, Color colour) {
    auto& text = engine::make_text(world, screen, name, UiLayout::at(anchor::top, {0, 118}, {100, 10}), "", colour);
    text.raycast_target = false;
    text.game_object().add<engine::Animator>(controllers::pop_up());
    text.game_object().set_active(false);
    return text;
}

engine::Button& gold_button(engine::World& world, engine::GameObject& parent, const char* name, const UiLayout& layout,
                            const char* label) {
    return engine::make_button(world, parent, name, layout, label, palette::gold_button());
}

}  // namespace

void ShopRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    // Over the level selection, which stays up beneath it (its gate stays shut).
    auto& canvas = engine::make_canvas(world, "Shop Canvas", 25);
    auto& screen = engine::make_panel(world, canvas.game_object(), "ShopScreen", UiLayout::fill(), palette::backdrop)
                       .game_object();
    parts.shop_screen = &screen;
    auto& name = engine::make_text(world, screen, "Item Name", UiLayout::at(anchor::top, {0, 24}, {100, 10}), "",
                                   Color::white());
    auto& pages = engine::make_ui_object(world, screen, "Pages", UiLayout::at(anchor::top, {0, 36}, {100, 80}));
    // Pages are made in item order, which the lists filled below and the handlers added in the
    // wire step count on.
    for (const ShopItem& item : items_) make_page(world, assets, pages, item);

    auto& shop = pages.add<ShopUIManager>();
    shop.Currentitemname = &name;
    shop.Shopitemcount = &engine::make_text(world, screen, "Item Count", UiLayout::at(anchor::bottom, {0, -8}, {30, 8}),
                                            "", Color::white());
    shop.PopUptext = &make_pop_up(world, screen, "Bought Text", palette::gold);
    shop.PopUptext2 = &make_pop_up(world, screen, "Shortage Text", shortage_colour);
    shop.SelecteditemColor = selected_colour;
    // The three lists grow together, so entry i in each describes the same item. Adding to one
    // alone would shift prices or currencies against the names.
    for (const ShopItem& item : items_) {
        shop.itemPrice.push_back(item.price);
        shop.ItemNames.push_back(item.name);
        shop.item_currency.push_back(item.currency);
    }
    parts.shop = &shop;

    auto& previous =
        gold_button(world, screen, "Previous Item", UiLayout::at(anchor::bottom, {-30, -6}, {16, 12}), "<");
    previous.on_click.add(on(shop, [](ShopUIManager& s) { s.OnClickPreviousPanel(); }));
    auto& next = gold_button(world, screen, "Next Item", UiLayout::at(anchor::bottom, {30, -6}, {16, 12}), ">");
    next.on_click.add(on(shop, [](ShopUIManager& s) { s.OnClickNextPanel(); }));
    // A handle rather than a reference goes into the click handlers, which test it before use
    // because they can outlive this call.
    engine::ObjectHandle shown = &screen;
    gold_button(world, screen, "Back Button", UiLayout::at(anchor::top_left, {2, 2}, {11, 9}), "<")
        .on_click.add([shown] {
            if (shown) shown->set_active(false);
        });
    // Coins run to more digits: a line of their own, eggs and carrots below.
    make_balances(world, assets, screen, {{{{15, 2}, {15, 12}, {54, 12}}}, {{68, 28, 28}}});
    // Hidden once its children are in place; it stays so until the shop button makes it active.
    screen.set_active(false);

    // Without a selection screen there is nowhere to put the button, so the shop is built but gets
    // no opening button here.
    if (engine::GameObject* select = parts.select_screen.get()) {
        parts.shop_button =
            &gold_button(world, *select, "Shop Button", UiLayout::at(anchor::bottom, {-36, -22}, {27, 12}), "");
        show_said(*parts.shop_button, "shop.open");
        parts.shop_button->on_click.add([shown] {
            if (shown) shown->set_active(true);
        });
    }
}

// Runs after the rigs that supply the save, the currency manager and the shooter, because their
// references are copied here as they stand at this moment.
void ShopRig::wire(GameParts& parts) const {
    ShopUIManager* shop = parts.shop.get();
    if (!engine::expect(shop, *parts.log, "the game scene has no ShopUIManager")) return;
    shop->CM = parts.cm;
    shop->SM = parts.sm;
    shop->plc = parts.shooter;
    if (engine::GameObject* screen = parts.shop_screen.get())
        if (auto* balances = screen->get<BalanceTexts>()) balances->SM = parts.sm;
    // Each page's button buys with its item's currency, or selects.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // The index is the item's place in the list. A page whose object or button can't be found
        // is passed over, and the others are still connected.
        engine::GameObject* object = shop->item_button(static_cast<int>(i));
        engine::Button* button = object ? object->get<engine::Button>() : nullptr;
        if (!button) continue;
        const int item = static_cast<int>(i);
        // The currency is fixed per item, so the handler is chosen once here and not on each
        // click. The index is captured by value: for item 2 priced in eggs, the click calls
        // OnClickSpecialItemButtonChicken(2), whatever the loop does afterwards.
        switch (items_[i].currency) {
            case ShopCurrency::Coins:
                button->on_click.add(on(*shop, [item](ShopUIManager& s) { s.OnClickItemButton(item); }));
                break;
            case ShopCurrency::Eggs:
                button->on_click.add(on(*shop, [item](ShopUIManager& s) { s.OnClickSpecialItemButtonChicken(item); }));
                break;
            case ShopCurrency::Carrots:
                button->on_click.add(on(*shop, [item](ShopUIManager& s) { s.OnClickSpecialItemButtonRabbit(item); }));
                break;
        }
    }
    // The shop opens on the character in play.
    engine::GameObject* screen = parts.shop_screen.get();
    // The purchase buttons are connected by now, so a lost screen costs only the refresh on
    // opening.
    if (!engine::expect(screen, *parts.log, "the game scene has no shop_screen")) return;
    engine::Ref<Savemanager> sm = parts.sm;
    // The page index has to be set before the page is made active, or the shop would open on the
    // page last looked at. That is also what happens when there is no save. The buttons are
    // refreshed on each opening, since balances and ownership may have changed while the shop was
    // closed.
    screen->add<VisibilityHooks>().shown.add(on(*shop, [sm](ShopUIManager& s) {
        if (sm) s.CurrentPanel = sm->mysavedata.LastSelecteditemIndex;
        s.SetCurrentPanelActive();
        s.UpdateShopButtons();
    }));
}

}  // namespace game
