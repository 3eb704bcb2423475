#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "presentation/ShownText.h"

namespace engine {
class Button;
class UiText;
}  // namespace engine

namespace game {

class Savemanager;
class TileManager;

// Changes and shows the player's balances, which live in the save record:
// coins, eggs and carrots. Pays coins when a level is completed, shows the
// coin balance and the stars earned, prices and sells the skip of a level
// the player keeps failing, grants currencies, and draws the mystery reward.
class Currencymanager : public engine::Behaviour {
public:
    engine::Ref<Savemanager> SM;                  // found in the scene when created
    engine::Ref<TileManager> TM;                  // found in the scene when created
    engine::Ref<engine::UiText> CoinText;         // coins paid by the last level award
    engine::Ref<engine::UiText> TotalCoinText;    // the coin balance
    engine::Ref<engine::UiText> DispalyStarText;  // "stars earned/180"
    engine::Ref<engine::UiText> LevelSkipcoinText;
    engine::Ref<engine::Button> LevelSkipcoinButton;
    std::int32_t BaseCoinsToSkipLevel = 30;     // price of the first skip
    std::vector<engine::ObjectHandle> Rewards;  // mystery reward displays, by index; the draw shows 1 to 6

    // Level award: `CustomCoinModifier` stars' worth of coins when
    // `isCustomCoin`, else the completion's own stars. Does not save.
    void AddCoins(bool isCustomCoin, int CustomCoinModifier);
    void DisplayCoin();
    // Coins the last level award paid (what CoinText reads).
    std::int32_t last_paid() const { return last_paid_; }
    void ShowTotalStars();
    void LevelSkipCoins();
    void CheckCoinsForSkipLevel();
    // Pays for skipping the level being played. Refused (false, nothing
    // paid) unless the balance is above the price, as the offer requires.
    bool UseCoinsToSkipLevel();
    void BuyCurrrency(int Amount);
    void BuyEgg(int amount);
    void BuyCarrot(int amount);
    void RandomMysteryReward();
    void DisableReward();
    void EnableReward(int value);

    // A paid skip: pays, counts the level as completed when it is the newest
    // one and closes the game-over panel. False, with nothing changed, when
    // the coins do not cover it.
    bool skip_level();
    // The skip button's whole action: skip_level, then the next level.
    bool skip_level_and_go_on();

    // Price of the next skip: the base × (skips paid so far + 1).
    std::int32_t skip_price() const;
    // The reward of draw r (1 to 10): the display shown.
    static int reward_display(int r);
    // What draw r gives, as its display says it: "+20 coins", "+1 carrot".
    static SaidText reward_text(int r);

    void awake() override;
    void start() override;

private:
    std::int32_t last_paid_ = 0;
    void grant_reward(int r);
    static void set_text(const engine::Ref<engine::UiText>& text, const std::string& value);

    std::int32_t TotalStarAwarded = 0;
    std::int32_t TotalStars = 180;
};

}  // namespace game
