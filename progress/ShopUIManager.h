#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "progress/ShopCatalog.h"

namespace engine {
class UiText;
}  // namespace engine

namespace game {

class Currencymanager;
class PlayerController;
class Savemanager;

// The shop screen: one page per character, paged with wrap-around, where a
// character not yet owned shows its price and an owned one can be selected.
// Ownership, the selection and the balances live in the save record; the
// characters themselves are the children of the save manager's `Player`.
//
// The object carrying the shop has one child per item (its page). A page's
// child 0 is the item's button (a Button and a UiImage); the button's
// child 0 carries the label (UiText), its child 1 is the price icon and
// its child 2, where there is one, the mark of the selected character.
class ShopUIManager : public engine::Behaviour {
public:
    std::int32_t CurrentPanel = 0;  // page shown, 0-based
    engine::Ref<engine::UiText> Currentitemname;
    engine::Ref<engine::UiText> Shopitemcount;  // "2/8"
    engine::Ref<engine::UiText> PopUptext;      // a purchase; its object has an animator with "nocoin"
    engine::Ref<engine::UiText> PopUptext2;     // a shortage; the same
    engine::Ref<Savemanager> SM;                // found in the scene when created
    engine::Ref<PlayerController> plc;          // found in the scene when created
    engine::Ref<Currencymanager> CM;
    std::vector<std::int32_t> itemPrice;  // by item, in the currency of its button
    std::vector<std::string> ItemNames;
    engine::Color SelecteditemColor = engine::Color::white();
    std::vector<ShopCurrency> item_currency;  // by item; coins where missing
    // A price the balance cannot pay, instead of the usual yellow.
    engine::Color unaffordable_colour{0.55f, 0.3f, 0.3f, 1};

    void OnClickNextPanel();
    void OnClickPreviousPanel();
    void OnClickItemButton(int i);
    void OnClickSpecialItemButtonChicken(int i);
    void OnClickSpecialItemButtonRabbit(int i);
    void SelectTheItem(int j);
    void DisplayPopUptext(const std::string& value);
    void DisplayPopUptext2(const std::string& value);
    void SetCurrentPanelActive();
    void UpdateShopButtons();

    int page_count() const { return static_cast<int>(game_object().child_count()); }
    // The button of page i, or null.
    engine::GameObject* item_button(int i) const;
    // Whether the save owns item i.
    bool owns(int i) const;
    // Whether the balance of item i's currency pays its price.
    bool affordable(int i) const;

    void awake() override;
    void start() override;

private:
    void buy_or_select(int i, ShopCurrency currency);
    void buy(int i, ShopCurrency currency, std::int32_t& balance);
    std::int32_t* balance_of(ShopCurrency currency) const;
    void show_button(int i);
    static void pop_up(const engine::Ref<engine::UiText>& text, const std::string& value);
};

}  // namespace game
