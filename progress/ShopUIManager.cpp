/*
 * Runs the shop: turns its pages, draws the button on each, and buys or selects characters. Item i
 * is child i of this object, entry i of the name, price and currency lists and of the save's
 * ownership list, and child i of the save manager's Player. The click handlers lead to
 * buy_or_select, which works on the live record in Savemanager; a purchase or selection changes
 * that record, asks for a save and redraws the buttons from it.
 */
#include "progress/ShopUIManager.h"

#include <cstdlib>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"
#include "progress/Currencymanager.h"
#include "progress/Savemanager.h"
#include "shooter/PlayerController.h"

namespace game {

namespace {

constexpr engine::Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr engine::Color white = engine::Color::white();

struct CurrencyWords {
    const char* log;       // said when the balance is short
    const char* shortage;  // the key of "Need n More ...!"
};

CurrencyWords words_for(ShopCurrency currency) {
    switch (currency) {
        case ShopCurrency::Eggs:
            return {"No eggs", "shop.need_eggs"};
        case ShopCurrency::Carrots:
            return {"No carrots", "shop.need_carrots"};
        case ShopCurrency::Coins:
            break;
    }
    // Coins leaves the switch by break, so this return serves it and would also serve a value
    // outside the enum.
    return {"No coins", "shop.need_coins"};
}

}  // namespace

void ShopUIManager::awake() {
    SM = world().find_first<Savemanager>(true);
    plc = world().find_first<PlayerController>(true);
}

void ShopUIManager::start() {
    SetCurrentPanelActive();
    UpdateShopButtons();
}

// --- Pages

void ShopUIManager::OnClickNextPanel() {
    CurrentPanel += 1;
    // Wraps round: with 3 pages, going on from page 2 gives 3, which becomes 0.
    if (CurrentPanel >= page_count()) CurrentPanel = 0;
    SetCurrentPanelActive();
}

void ShopUIManager::OnClickPreviousPanel() {
    CurrentPanel -= 1;
    // Wraps the other way: with 3 pages, going back from page 0 gives -1, which becomes 2.
    if (CurrentPanel < 0) CurrentPanel = page_count() - 1;
    SetCurrentPanelActive();
}

void ShopUIManager::SetCurrentPanelActive() {
    const int pages = page_count();
    for (int i = 0; i < pages; ++i) game_object().child(static_cast<std::size_t>(i))->set_active(i == CurrentPanel);
    // CurrentPanel counts from 0 but is shown from 1, so the first of 5 pages reads "1/5".
    if (engine::UiText* counter = Shopitemcount.get())
        counter->text = std::to_string(CurrentPanel + 1) + "/" + std::to_string(pages);
    if (engine::UiText* name = Currentitemname.get()) {
        const std::string shown = CurrentPanel >= 0 && CurrentPanel < static_cast<int>(ItemNames.size())
                                      ? ItemNames[static_cast<std::size_t>(CurrentPanel)]
                                      : std::string();
        show_named(*name, "character." + shown, shown);
    }
}

// --- Buttons

engine::GameObject* ShopUIManager::item_button(int i) const {
    if (i < 0 || i >= page_count()) return nullptr;
    return game_object().child(static_cast<std::size_t>(i))->child(0);
}

// Whatever is not on record counts as not owned: no save manager, no list, or a list too short to
// reach i. Nothing is changed here; buy extends the list when it has to.
bool ShopUIManager::owns(int i) const {
    const Savemanager* save = SM.get();
    if (!save || i < 0 || !save->mysavedata.IsUnlocked_Shopitem) return false;
    const std::vector<bool>& owned = *save->mysavedata.IsUnlocked_Shopitem;
    return static_cast<std::size_t>(i) < owned.size() && owned[static_cast<std::size_t>(i)];
}

// Redraws every page, not just the one in view: a purchase lowers a balance, which can turn other
// prices unaffordable, and a selection takes the mark off another item.
void ShopUIManager::UpdateShopButtons() {
    for (int i = 0; i < page_count(); ++i) show_button(i);
    if (PlayerController* shooter = plc.get()) shooter->GetActiveAnimationController();
}

void ShopUIManager::show_button(int i) {
    engine::GameObject* button = item_button(i);
    if (!button) return;
    // The parts are found by position, so the order of the button's children matters: label, price
    // icon, selected mark. Each is tested before use, and the others are still updated when one is
    // null.
    engine::GameObject* label_object = button->child(0);
    engine::UiText* label = label_object ? label_object->get<engine::UiText>() : nullptr;
    engine::GameObject* price_icon = button->child(1);
    engine::GameObject* selected_mark = button->child(2);
    engine::UiImage* face = button->get<engine::UiImage>();
    const std::size_t at = static_cast<std::size_t>(i);
    const std::string name = at < ItemNames.size() ? ItemNames[at] : std::string();
    if (!owns(i)) {
        if (label) {
            // An item without a price entry gets an empty label in the unaffordable colour, as
            // affordable() is false for it.
            label->text = at < itemPrice.size() ? std::to_string(itemPrice[at]) : std::string();
            label->color = affordable(i) ? yellow : unaffordable_colour;
        }
        if (price_icon) price_icon->set_active(true);
        if (selected_mark) selected_mark->set_active(false);
        return;
    }
    // Reached only for owned items, so a record that selects an unowned character marks no button.
    const bool selected = SM && SM->mysavedata.LastSelecteditemIndex == i;
    if (selected_mark) selected_mark->set_active(selected);
    if (label) {
        if (selected)
            show_named(*label, "character." + name, name);
        else
            show_said(*label, "shop.select");
        label->color = white;
    }
    if (face) face->color = selected ? SelecteditemColor : white;
    if (!selected) world().log().info("This is true" + std::to_string(i));
    if (price_icon) price_icon->set_active(false);
}

// --- Buying and selecting

void ShopUIManager::OnClickItemButton(int i) {
    // The currency charged depends on which handler the button calls, while the price colour
    // follows item_currency. The two must agree for an item, or its colour is judged by a balance
    // that is not the one charged.
    buy_or_select(i, ShopCurrency::Coins);
}

void ShopUIManager::OnClickSpecialItemButtonChicken(int i) {
    buy_or_select(i, ShopCurrency::Eggs);
}

void ShopUIManager::OnClickSpecialItemButtonRabbit(int i) {
    buy_or_select(i, ShopCurrency::Carrots);
}

// An item without a currency entry is judged in coins. A negative i becomes a huge index in the
// cast and fails the size checks.
bool ShopUIManager::affordable(int i) const {
    const auto at = static_cast<std::size_t>(i);
    const ShopCurrency currency = at < item_currency.size() ? item_currency[at] : ShopCurrency::Coins;
    const std::int32_t* balance = balance_of(currency);
    return balance && at < itemPrice.size() && *balance >= itemPrice[at];
}

// Points into the live record, so a subtraction through the pointer is what the next save writes.
// Null only when there is no save manager.
std::int32_t* ShopUIManager::balance_of(ShopCurrency currency) const {
    Savemanager* save = SM.get();
    if (!save) return nullptr;
    switch (currency) {
        case ShopCurrency::Eggs:
            return &save->mysavedata.ChickenCoins;
        case ShopCurrency::Carrots:
            return &save->mysavedata.RabitCoins;
        case ShopCurrency::Coins:
            break;
    }
    return &save->mysavedata.Coins;
}

void ShopUIManager::buy_or_select(int i, ShopCurrency currency) {
    Savemanager* save = SM.get();
    std::int32_t* balance = balance_of(currency);
    if (!save || !balance) {
        world().log().error("ShopUIManager: no save manager to buy from");
        return;
    }
    // Both limits are needed: buy indexes itemPrice without checking again.
    if (i < 0 || i >= page_count() || static_cast<std::size_t>(i) >= itemPrice.size()) {
        world().log().error("ShopUIManager: there is no item " + std::to_string(i) + " for sale");
        return;
    }
    // Tested before the price, so an owned item is selected and not charged a second time.
    if (owns(i)) {
        world().log().info("Item is already unlocked Select the item");
        SelectTheItem(i);
        // Comes after the selection because the redraw reads LastSelecteditemIndex to place the
        // mark.
        UpdateShopButtons();
        save->Save();
        return;
    }
    buy(i, currency, *balance);
}

// Marks the item as owned but does not select it; that takes another click. The caller has already
// checked i, and `balance` refers to a field of the save record.
void ShopUIManager::buy(int i, ShopCurrency currency, std::int32_t& balance) {
    const std::int32_t price = itemPrice[static_cast<std::size_t>(i)];
    // A balance equal to the price is enough: 100 coins buy an item at 100 and leave 0.
    if (balance < price) {
        const CurrencyWords words = words_for(currency);
        world().log().info(words.log);
        // Price 100 with balance 30 reports 70. The subtraction is done in long long, since a
        // negative balance in the record could push the difference past 32 bits.
        const long long short_by = std::llabs(static_cast<long long>(price) - balance);
        DisplayPopUptext2(say(world(), words.shortage, {{"amount", std::to_string(short_by)}}));
        return;
    }
    Savemanager& save = *SM;
    // Payment and ownership change in the same call, and Save only queues a write for the end of
    // the frame, so the file does not get one without the other.
    balance -= price;
    if (!save.mysavedata.IsUnlocked_Shopitem) save.mysavedata.IsUnlocked_Shopitem.emplace();
    std::vector<bool>& owned = *save.mysavedata.IsUnlocked_Shopitem;
    // Grows a short list just far enough: buying item 4 with 2 entries makes it 5 long, with items
    // 2 and 3 not owned.
    if (owned.size() <= static_cast<std::size_t>(i)) owned.resize(static_cast<std::size_t>(i) + 1, false);
    owned[static_cast<std::size_t>(i)] = true;
    save.Save();
    UpdateShopButtons();
    world().log().info("Item" + std::to_string(i) + "bought");
    DisplayPopUptext(say(world(), "shop.unlocked"));
    if (Currencymanager* coins = CM.get()) coins->DisplayCoin();
    if (engine::Analytics* analytics = world().services().analytics)
        analytics->store_item_click(static_cast<std::size_t>(i) < ItemNames.size()
                                        ? ItemNames[static_cast<std::size_t>(i)]
                                        : std::to_string(i));
}

void ShopUIManager::SelectTheItem(int j) {
    Savemanager* save = SM.get();
    engine::GameObject* characters = save ? save->Player.get() : nullptr;
    // Without this check an index out of range would hide every character in the loop and record
    // no selection. Ownership is not tested here; buy_or_select does that first.
    if (!characters || j < 0 || j >= static_cast<int>(characters->child_count())) {
        world().log().warning("ShopUIManager: there is no character " + std::to_string(j) + " to select");
        return;
    }
    for (int i = 0; i < static_cast<int>(characters->child_count()); ++i) {
        engine::GameObject* character = characters->child(static_cast<std::size_t>(i));
        if (i != j) {
            character->set_active(false);
            continue;
        }
        character->set_active(true);
        save->mysavedata.LastSelecteditemIndex = j;
        save->Save();
    }
}

// --- Pop-ups

void ShopUIManager::DisplayPopUptext(const std::string& value) {
    pop_up(PopUptext, value);
}

void ShopUIManager::DisplayPopUptext2(const std::string& value) {
    pop_up(PopUptext2, value);
}

// Shared by the shortage and the unlocked message, so both texts' animators are sent the same
// trigger. Without an animator the text is still shown.
void ShopUIManager::pop_up(const engine::Ref<engine::UiText>& text, const std::string& value) {
    engine::UiText* t = text.get();
    if (!t) return;
    t->game_object().set_active(true);
    t->text = value;
    if (engine::Animator* anim = t->game_object().get<engine::Animator>()) anim->set_trigger("nocoin");
}

}  // namespace game
