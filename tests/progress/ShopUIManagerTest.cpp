/*
 * Presses the shop's buttons in a small built scene and checks what the player would see next to
 * what the save record and its file hold. ShopScene wires a ShopUIManager to four pages, two
 * pop-ups, the characters and a shooter, then ticks the world once, so a test begins with a shop
 * that is already drawn. Balances and ownership come in through the SaveData given to the scene.
 * The presses act at once on labels, record and file, while a pop-up's animation moves on only
 * with a further tick.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/ShopUIManager.h"
#include "shooter/PlayerController.h"
#include "tests/progress/ProgressScene.h"

namespace game::test {
namespace {

// The colour expected of a price the balance can pay. The scene never sets it on the shop, unlike
// the two colours below, so it has to match the shop's own value.
constexpr engine::Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr engine::Color highlight{0.3f, 0.9f, 0.4f, 1};
constexpr engine::Color dim{0.5f, 0.3f, 0.3f, 1};

// The test sees a pop-up in "Hidden" until a tick consumes the "nocoin" trigger and moves it to
// "Pop". Both pop-ups use this controller, so the purchase message answers to the same trigger
// name as the shortage message.
std::shared_ptr<const engine::AnimatorController> pop_up_controller() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Hidden");
    c->add_state("Pop");
    c->add_any_state_transition("Pop").on_trigger("nocoin");
    return c;
}

// The progress part of the game scene with a shop of four characters:
// Lad (free), Lass (30 coins), Knight (100 coins) and Chick (5 eggs), a
// shooter whose characters have animators, and the two pop-ups.
struct ShopScene {
    // With the default record the player has no coins and owns item 0 alone, which is what the
    // first test expects on the labels.
    explicit ShopScene(const std::filesystem::path& folder, SaveData configured = {})
        : scene(folder, {.configured = configured, .characters = 4}) {
        engine::World& world = scene.world;
        // Each character gets its own animator so that a test can tell by pointer which one the
        // shooter has taken over.
        for (std::size_t i = 0; i < 4; ++i) scene.characters->child(i)->add<engine::Animator>();
        auto& player = world.create("Player");
        shooter = &player.add<PlayerController>();
        shooter->TM = scene.tm;
        shooter->CharacterHolder = scene.characters;

        auto& shop_object = world.create("Shop");
        // The order of creation under each button matters: label(), price_icon_shown() and
        // selected_mark_shown() find their objects as children 0, 1 and 2. A new child has to go
        // after these three.
        for (int i = 0; i < 4; ++i) {
            auto& page = world.create("Page " + std::to_string(i), &shop_object);
            auto& button = world.create("Button", &page);
            button.add<engine::UiImage>();
            button.add<engine::Button>();
            world.create("Label", &button).add<engine::UiText>();
            world.create("Price Icon", &button).add<engine::UiImage>();
            world.create("Selected Mark", &button).add<engine::UiImage>();
        }
        name = &world.create("Name").add<engine::UiText>();
        counter = &world.create("Counter").add<engine::UiText>();
        bought = pop_up("Bought");
        short_of = pop_up("Short");
        shop = &shop_object.add<ShopUIManager>();
        shop->Currentitemname = name;
        shop->Shopitemcount = counter;
        shop->PopUptext = bought;
        shop->PopUptext2 = short_of;
        shop->CM = scene.cm;
        // The three lists are parallel: index 2 is Knight, at 100, in coins. Keep them as long as
        // the number of pages.
        shop->itemPrice = {0, 30, 100, 5};
        shop->ItemNames = {"Lad", "Lass", "Knight", "Chick"};
        shop->item_currency = {ShopCurrency::Coins, ShopCurrency::Coins, ShopCurrency::Coins, ShopCurrency::Eggs};
        shop->unaffordable_colour = dim;
        shop->SelecteditemColor = highlight;
        // All fields are set before this first tick. The tests read labels and colours right after
        // construction, so they depend on it.
        world.tick(1.0 / 60.0);
    }

    // The object starts inactive, so a test that finds it active knows that the shop has shown it.
    // The text is returned, and its object and animator are reached through game_object().
    engine::UiText* pop_up(const char* object_name) {
        auto& o = scene.world.create(object_name);
        o.add<engine::Animator>(pop_up_controller());
        o.set_active(false);
        return &o.add<engine::UiText>();
    }
    engine::GameObject& button(int i) { return *shop->item_button(i); }
    engine::UiText& label(int i) { return *button(i).child(0)->get<engine::UiText>(); }
    bool price_icon_shown(int i) { return button(i).child(1)->active_self(); }
    bool selected_mark_shown(int i) { return button(i).child(2)->active_self(); }
    engine::Color button_colour(int i) { return button(i).get<engine::UiImage>()->color; }
    // Gives the index of the last active character, or -1 when none is active.
    int shown_character() {
        int shown = -1;
        for (std::size_t i = 0; i < scene.characters->child_count(); ++i)
            if (scene.characters->child(i)->active_self()) shown = static_cast<int>(i);
        return shown;
    }
    bool logged(const std::string& line) { return scene.world.log().contains(line); }

    // Owns the world. The pointers below refer to objects inside it and own nothing.
    ProgressScene scene;
    PlayerController* shooter = nullptr;
    ShopUIManager* shop = nullptr;
    engine::UiText *name = nullptr, *counter = nullptr, *bought = nullptr, *short_of = nullptr;
};

TEST(Shop, StartsOnItsPageWithPricesForWhatIsNotOwned) {
    TempFolder folder;
    ShopScene s(folder.path());
    // The counter is one-based: page index 0 of four shows as 1/4.
    EXPECT_EQ(s.counter->text, "1/4");
    EXPECT_EQ(s.name->text, "Lad");
    EXPECT_EQ(s.label(0).text, "Lad");
    EXPECT_EQ(s.button_colour(0), highlight);
    EXPECT_FALSE(s.price_icon_shown(0));
    EXPECT_EQ(s.label(2).text, "100");
    EXPECT_EQ(s.label(2).color, dim) << "no coins pay for it";
    EXPECT_TRUE(s.price_icon_shown(2));
    EXPECT_EQ(s.label(3).text, "5");
}

// A price is yellow where its own currency's balance pays it and dim where
// not, and a purchase that spends the balance dims what it no longer pays.
TEST(Shop, APriceShowsWhetherTheBalanceCanPayIt) {
    TempFolder folder;
    SaveData save;
    save.Coins = 100;
    save.ChickenCoins = 4;
    ShopScene s(folder.path(), save);
    EXPECT_EQ(s.label(1).color, yellow) << "30 of 100 coins";
    EXPECT_EQ(s.label(2).color, yellow) << "100 of 100 coins";
    EXPECT_EQ(s.label(3).color, dim) << "5 eggs of 4: the coins do not count";
    s.shop->OnClickItemButton(2);
    EXPECT_EQ(s.label(1).color, dim) << "30 of the 0 coins left";
    // Item 1 has just been found dim, so this says that the bought item's label is not drawn as an
    // unaffordable price.
    EXPECT_NE(s.label(2).color, s.label(1).color) << "what was bought shows no price";
}

TEST(Shop, PagesWrapAroundBothWays) {
    TempFolder folder;
    ShopScene s(folder.path());
    // One step back from index 0 wraps to index 3, shown as 4/4. The step forward then wraps from
    // 3 to 0.
    s.shop->OnClickPreviousPanel();
    EXPECT_EQ(s.counter->text, "4/4");
    EXPECT_EQ(s.name->text, "Chick");
    // Exactly one page may be active. The three hidden ones are looked up as well, so the search
    // has to find inactive objects.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.scene.world.find_by_name("Page " + std::to_string(i), true)->active_self(), i == 3);
    s.shop->OnClickNextPanel();
    EXPECT_EQ(s.counter->text, "1/4");
    EXPECT_EQ(s.name->text, "Lad");
    s.shop->OnClickNextPanel();
    EXPECT_EQ(s.counter->text, "2/4");
}

TEST(Shop, ABalanceEqualToThePriceBuysWithoutSelecting) {
    TempFolder folder;
    SaveData rich;
    // The price of item 2 is exactly 100, so this is the boundary: a comparison that asked for
    // more than the price would refuse the purchase.
    rich.Coins = 100;
    ShopScene s(folder.path(), rich);
    s.shop->OnClickItemButton(2);

    EXPECT_EQ(s.scene.record().Coins, 0);
    // Read back from the file, because a purchase has to be stored by the press itself and not
    // just changed in memory.
    const SaveData saved = s.scene.on_disk();
    EXPECT_EQ(saved.Coins, 0);
    EXPECT_EQ(saved.IsUnlocked_Shopitem, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(saved.LastSelecteditemIndex, 0) << "a purchase does not select";
    EXPECT_TRUE(s.logged("Item2bought"));
    EXPECT_TRUE(s.bought->game_object().active_self());
    EXPECT_EQ(s.bought->text, "item Unlocked!");
    // The press only sets the trigger, so the state is still the first one until the tick below.
    EXPECT_EQ(s.bought->game_object().get<engine::Animator>()->current_state(), "Hidden");
    s.scene.world.tick(1.0 / 60.0);
    EXPECT_EQ(s.bought->game_object().get<engine::Animator>()->current_state(), "Pop");
    EXPECT_EQ(s.scene.total_coin_text->text, "0");
    // An assertion that stops the test, since the next lines index the first event.
    ASSERT_EQ(s.scene.analytics.events().size(), 1u);
    EXPECT_EQ(s.scene.analytics.events()[0].name, "store_item_click");
    EXPECT_EQ(s.scene.analytics.events()[0].item, "Knight");

    // Item 2 offers itself; item 0 keeps its name, highlight and the stage.
    EXPECT_EQ(s.label(2).text, "Select");
    EXPECT_EQ(s.label(2).color, engine::Color::white());
    EXPECT_EQ(s.button_colour(2), engine::Color::white());
    EXPECT_FALSE(s.price_icon_shown(2));
    EXPECT_EQ(s.label(0).text, "Lad");
    EXPECT_EQ(s.button_colour(0), highlight);
    EXPECT_EQ(s.shown_character(), 0);
    EXPECT_EQ(s.shooter->animator(), s.scene.characters->child(0)->get<engine::Animator>());
}

TEST(Shop, AShortageSaysHowMuchIsMissingAndChangesNothing) {
    // Each row is one press that cannot be paid. The text gives price minus balance: 100 - 40 = 60
    // coins, 5 - 2 = 3 eggs, 5 - 0 = 5 carrots. The large balances in the other currencies must
    // not help. Item 3 is listed in eggs, yet the Rabbit handler asks for carrots: the handler
    // pressed decides the currency.
    const struct {
        int item;
        void (ShopUIManager::*press)(int);
        std::int32_t coins, eggs;
        const char* log;
        const char* text;
    } cases[] = {
        {2, &ShopUIManager::OnClickItemButton, 40, 0, "No coins", "Need 60 More Coins!"},
        {3, &ShopUIManager::OnClickSpecialItemButtonChicken, 500, 2, "No eggs", "Need 3 More Eggs!"},
        {3, &ShopUIManager::OnClickSpecialItemButtonRabbit, 500, 9, "No carrots", "Need 5 More Carrots!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder folder;
        SaveData record;
        record.Coins = c.coins;
        record.ChickenCoins = c.eggs;
        ShopScene s(folder.path(), record);
        // Taken after start-up, so the comparisons below cover the press alone.
        const SaveData before = s.scene.on_disk();
        (s.shop->*c.press)(c.item);
        EXPECT_TRUE(s.logged(c.log));
        EXPECT_TRUE(s.short_of->game_object().active_self());
        EXPECT_EQ(s.short_of->text, c.text);
        // No tick has run since the press, so the trigger is still pending.
        EXPECT_TRUE(s.short_of->game_object().get<engine::Animator>()->is_trigger_set("nocoin"));
        EXPECT_FALSE(s.bought->game_object().active_self());
        EXPECT_EQ(s.scene.record(), before);
        EXPECT_EQ(s.scene.on_disk(), before);
        EXPECT_TRUE(s.scene.analytics.events().empty());
    }
}

TEST(Shop, SpecialItemsArePaidInTheirOwnCurrency) {
    TempFolder folder;
    SaveData record;
    record.Coins = 7;
    record.ChickenCoins = 6;
    ShopScene s(folder.path(), record);
    // The price is 5, so 6 eggs become 1. The 7 coins would also cover it and must stay untouched.
    s.shop->OnClickSpecialItemButtonChicken(3);
    EXPECT_EQ(s.scene.record().ChickenCoins, 1);
    EXPECT_EQ(s.scene.record().Coins, 7);
    EXPECT_TRUE(s.shop->owns(3));
    EXPECT_TRUE(s.logged("Item3bought"));
    EXPECT_EQ(s.scene.total_coin_text->text, "7") << "the coin display is refreshed after any purchase";
}

TEST(Shop, PressingAnOwnedItemSelectsItAndTheSaveKeepsIt) {
    TempFolder folder;
    SaveData record;
    // Items 0 and 1 are owned from the start, and item 0 is the selected one because the record
    // names no other.
    record.IsUnlocked_Shopitem = std::vector<bool>{true, true, false, false};
    ShopScene s(folder.path(), record);
    EXPECT_EQ(s.label(1).text, "Select");
    EXPECT_TRUE(s.selected_mark_shown(0));
    EXPECT_FALSE(s.selected_mark_shown(1)) << "owned is not selected";
    EXPECT_FALSE(s.selected_mark_shown(2)) << "for sale is not selected";
    // Item 1 is priced at 30 and the record holds no coins, so the press works only if ownership
    // is looked at before the price.
    s.shop->OnClickItemButton(1);

    EXPECT_TRUE(s.logged("Item is already unlocked Select the item"));
    EXPECT_EQ(s.label(1).text, "Lass");
    EXPECT_EQ(s.button_colour(1), highlight);
    EXPECT_EQ(s.label(0).text, "Select");
    EXPECT_EQ(s.button_colour(0), engine::Color::white());
    EXPECT_TRUE(s.selected_mark_shown(1));
    EXPECT_FALSE(s.selected_mark_shown(0)) << "the mark went with the selection";
    EXPECT_TRUE(s.logged("This is true0"));
    EXPECT_EQ(s.shown_character(), 1);
    EXPECT_EQ(s.shooter->animator(), s.scene.characters->child(1)->get<engine::Animator>());
    // The selection is in the file without a tick or a separate save call.
    EXPECT_EQ(s.scene.on_disk().LastSelecteditemIndex, 1);
    EXPECT_EQ(s.scene.record().Coins, 0) << "selecting costs nothing";
}

}  // namespace
}  // namespace game::test
