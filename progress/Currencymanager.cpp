/*
 * Keeps the balances held in the save record and the labels that show them. Additions are summed
 * in 64 bits, clamped to 32 and written straight into the record. The award for a completed level
 * leaves the record unsaved, while a paid skip and the grants save it before they return. A skip
 * runs from price to payment to clearing the game-over state, and a refused payment stops the
 * rest. A mystery draw is one number that picks a table row; the display, its wording and the
 * grant look up that same row, so they agree.
 */
#include "progress/Currencymanager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "play/Gamemanager.h"
#include "presentation/ShownText.h"
#include "progress/Savemanager.h"

namespace game {

namespace {

// Only the figure after the slash in the stars label; the sum in front of it is not capped to it.
constexpr std::int32_t star_maximum = 180;

// Balances stop at the ends of their range instead of wrapping over.
std::int32_t clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The 64-bit amount widens the sum, so it cannot wrap before the clamp: 2147483600 plus 100 stores
// 2147483647. A negative amount lowers the balance and stops at the lower end.
void add_to(std::int32_t& balance, std::int64_t amount) {
    balance = clamped(balance + amount);
}

enum class Currency { Coins, Eggs, Carrots };

// `display` is an index into Rewards. The last five rows share display 6, so its label has to be
// rewritten for the row drawn.
struct Reward {
    int display;
    Currency currency;
    int amount;
};

// Mystery reward of each draw r = 1 … 10.
constexpr std::array<Reward, 10> reward_table{{
    {1, Currency::Coins, 50},
    {2, Currency::Coins, 100},
    {3, Currency::Coins, 10},
    {4, Currency::Eggs, 5},
    {5, Currency::Carrots, 1},
    {6, Currency::Carrots, 5},
    {6, Currency::Eggs, 1},
    {6, Currency::Coins, 300},
    {6, Currency::Coins, 60},
    {6, Currency::Coins, 20},
}};

}  // namespace

void Currencymanager::awake() {
    TotalStarAwarded = 0;
    SM = world().find_first<Savemanager>(true);
    TM = world().find_first<TileManager>(true);
}

// Needs the SM that awake looks up; without one the label keeps its text.
void Currencymanager::start() {
    DisplayCoin();
}

// A label that resolves to nothing is passed over, so a scene may leave it out.
void Currencymanager::set_text(const engine::Ref<engine::UiText>& text, const std::string& value) {
    if (engine::UiText* t = text.get()) t->text = value;
}

// --- Level award and displays

void Currencymanager::AddCoins(bool isCustomCoin, int CustomCoinModifier) {
    Savemanager* save = SM.get();
    if (!save) {
        world().log().error("Currencymanager: no save manager to pay coins into");
        return;
    }
    const TileManager* tiles = TM.get();
    const LevelDatacontainer* level = tiles ? tiles->current_level_data() : nullptr;
    // The award still runs through at 0 coins per star, so last_paid_ and the labels show 0
    // instead of an older award.
    if (!level) world().log().error("Currencymanager: no level record to pay coins for");
    std::int64_t stars = CustomCoinModifier;
    // A level marked cant_use_hearts pays as three stars whatever the rating. Otherwise 2 stars
    // with CoinsOnLevelComplete at 10 pay 20, and without a Gamemanager the award is 0.
    if (!isCustomCoin) {
        const Gamemanager* gm = Gamemanager::instance.get();
        if (level && level->heart == Hearts::cant_use_hearts)
            stars = 3;
        else if (gm)
            stars = gm->completion_stars();  // the rating the save records
        else
            stars = 0;
    }
    const std::int32_t paid = clamped(stars * (level ? level->CoinsOnLevelComplete : 0));
    add_to(save->mysavedata.Coins, paid);
    // Holds the award itself, even when the balance reached its upper end and took less of it.
    last_paid_ = paid;
    world().log().info(std::to_string(paid) + " Coins Added");
    set_text(CoinText, std::to_string(paid));
    DisplayCoin();
    ShowTotalStars();
}

void Currencymanager::DisplayCoin() {
    if (const Savemanager* save = SM.get()) set_text(TotalCoinText, std::to_string(save->mysavedata.Coins));
}

void Currencymanager::ShowTotalStars() {
    const Savemanager* save = SM.get();
    if (!save) return;
    const SaveData& data = save->mysavedata;
    if (data.CurrentLevelStars) {
        // The shorter of the two counts keeps the loop inside the list: 5 completed levels with 3
        // ratings sum 3. The max with 0 comes before the cast, because a negative count would turn
        // into a huge size_t.
        const std::size_t counted =
            std::min(static_cast<std::size_t>(std::max(data.Levelunlocked, 0)), data.CurrentLevelStars->size());
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < counted; ++i) sum += (*data.CurrentLevelStars)[i];
        TotalStarAwarded = clamped(sum);
    }
    TotalStars = star_maximum;
    set_text(DispalyStarText, std::to_string(TotalStarAwarded) + "/" + std::to_string(TotalStars));
    // Cleared after showing, so a later call that finds no ratings list shows 0 and not the
    // previous sum.
    TotalStarAwarded = 0;
}

// --- Level skip

std::int32_t Currencymanager::skip_price() const {
    const Savemanager* save = SM.get();
    // Negative values of the counter or the base count as 0, so the price is never below 0. With a
    // base of 30 and two paid skips it is 30 × 3 = 90; without a save record it is the base alone.
    const std::int64_t paid_skips = save ? std::max(save->mysavedata.LevelSkipCoinMultiplier, 0) : 0;
    return clamped(std::max<std::int64_t>(BaseCoinsToSkipLevel, 0) * (paid_skips + 1));
}

void Currencymanager::LevelSkipCoins() {
    set_text(LevelSkipcoinText, std::to_string(skip_price()));
}

// Without a save record the offer reads as too short on coins and the button is off.
void Currencymanager::CheckCoinsForSkipLevel() {
    const Savemanager* save = SM.get();
    const std::int32_t price = skip_price();
    // Having the price is enough: the skip may spend the last coin.
    const bool affordable = save && save->mysavedata.Coins >= price;
    if (engine::UiText* t = LevelSkipcoinText.get())
        show_said(*t, affordable ? "lost.skip_price" : "lost.skip_short", {{"price", std::to_string(price)}});
    if (engine::Button* button = LevelSkipcoinButton.get()) button->interactable = affordable;
}

bool Currencymanager::UseCoinsToSkipLevel() {
    Savemanager* save = SM.get();
    if (!save) {
        world().log().error("Currencymanager: no save manager to pay the skip from");
        return false;
    }
    const std::int32_t price = skip_price();
    SaveData& data = save->mysavedata;
    if (data.Coins < price) {
        world().log().info("You need more coins to skip");
        // Redraws the offer, so the button goes off if the balance fell since it was last checked.
        CheckCoinsForSkipLevel();
        return false;
    }
    if (engine::Analytics* analytics = world().services().analytics)
        analytics->level_skip(TM ? TM->currentLevel_toLoad : 0);
    // The price was taken before the counter rises: with a base of 30 and one skip paid, this one
    // costs 60 and the next 90. The check above leaves Coins at or above the price, so the balance
    // stays at 0 or more. Both changes go into one Save, keeping coins and counter in step.
    data.Coins -= price;
    add_to(data.LevelSkipCoinMultiplier, 1);
    save->Save();
    return true;
}

bool Currencymanager::skip_level() {
    if (!UseCoinsToSkipLevel()) return false;
    Savemanager* save = SM.get();
    TileManager* tiles = TM.get();
    // Levelunlocked counts completed levels, so equality means the newest one: at 4, skipping
    // level 4 counts, while skipping level 2 is a replay and adds nothing.
    if (save && tiles && tiles->currentLevel_toLoad == save->mysavedata.Levelunlocked) save->Addvalue();
    if (Gamemanager* gm = Gamemanager::instance.get()) {
        gm->ResetSkipLevel();
        gm->SetisRetrying(false);
        gm->UnsetGameOver();
        if (engine::Animator* cover = gm->imganim.get()) cover->set_trigger("SceneTout");
    }
    // True means the coins were spent, even if no level or game controller was there to update.
    return true;
}

bool Currencymanager::skip_level_and_go_on() {
    if (!skip_level()) return false;
    if (TileManager* tiles = TM.get()) tiles->LoadNextLevel();
    return true;
}

// --- Grants

void Currencymanager::BuyCurrrency(int Amount) {
    // Saves at once but leaves TotalCoinText alone; a caller that shows the balance has to call
    // DisplayCoin afterwards.
    Savemanager* save = SM.get();
    if (!save) return;
    add_to(save->mysavedata.Coins, Amount);
    save->Save();
    world().log().info("Currency " + std::to_string(Amount) + " Bought");
}

void Currencymanager::BuyEgg(int amount) {
    Savemanager* save = SM.get();
    if (!save) return;
    add_to(save->mysavedata.ChickenCoins, amount);
    save->Save();
}

void Currencymanager::BuyCarrot(int amount) {
    Savemanager* save = SM.get();
    if (!save) return;
    add_to(save->mysavedata.RabitCoins, amount);
    save->Save();
}

// --- Mystery reward

int Currencymanager::reward_display(int r) {
    // -1 matches no index, so EnableReward given it hides every display.
    if (r < 1 || r > static_cast<int>(reward_table.size())) return -1;
    return reward_table[static_cast<std::size_t>(r - 1)].display;
}

SaidText Currencymanager::reward_text(int r) {
    if (r < 1 || r > static_cast<int>(reward_table.size())) return {"reward.none", {}};
    const Reward& reward = reward_table[static_cast<std::size_t>(r - 1)];
    // The wording has separate singular keys: draw 7 gives 1 egg and uses "reward.egg", draw 4
    // gives 5 and uses "reward.eggs".
    const bool one = reward.amount == 1;
    const char* key = reward.currency == Currency::Coins  ? (one ? "reward.coin" : "reward.coins")
                      : reward.currency == Currency::Eggs ? (one ? "reward.egg" : "reward.eggs")
                      : one                               ? "reward.carrot"
                                                          : "reward.carrots";
    return {key, {{"amount", std::to_string(reward.amount)}}};
}

void Currencymanager::RandomMysteryReward() {
    const int r = world().random().range(1, 11);
    world().log().info(std::to_string(r));
    const int display = reward_display(r);
    EnableReward(display);
    // The surprise display is shared by several grants: it says which one came.
    if (display >= 0 && static_cast<std::size_t>(display) < Rewards.size())
        if (engine::GameObject* shown = Rewards[static_cast<std::size_t>(display)].get())
            if (engine::GameObject* label = shown->find_child("Text"))
                if (auto* text = label->get<engine::UiText>()) show_said(*text, reward_text(r));
    // The grant changes and saves the record, so DisplayCoin must follow it to show the new
    // balance. A draw of 8 lights display 6, labels it with 300 coins and pays them here.
    grant_reward(r);
    DisplayCoin();
}

void Currencymanager::grant_reward(int r) {
    if (r < 1 || r > static_cast<int>(reward_table.size())) return;
    const Reward& reward = reward_table[static_cast<std::size_t>(r - 1)];
    switch (reward.currency) {
        case Currency::Coins:
            BuyCurrrency(reward.amount);
            break;
        case Currency::Eggs:
            BuyEgg(reward.amount);
            break;
        case Currency::Carrots:
            BuyCarrot(reward.amount);
            break;
    }
}

void Currencymanager::DisableReward() {
    for (const engine::ObjectHandle& display : Rewards)
        if (engine::GameObject* o = display.get()) o->set_active(false);
}

// Leaves at most one display active, since each one that does not match is switched off in the
// same pass.
void Currencymanager::EnableReward(int value) {
    for (std::size_t i = 0; i < Rewards.size(); ++i)
        if (engine::GameObject* o = Rewards[i].get()) o->set_active(static_cast<int>(i) == value);
}

}  // namespace game
