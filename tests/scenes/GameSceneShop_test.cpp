/*
 * Plays the shop and the timed chest through the scene's own buttons, then checks the labels, the
 * save in memory and Player.dat. ShopScene holds the lookups, and ChestScene adds those of the
 * chest along with a short wait. The helpers find their object again at each call, so they still
 * work after load_scene_now() has rebuilt the scene. The data folder and the chest's wait are set
 * before open(), and a frame or two runs after a click before its effect is read.
 */
#include <string_view>

#include "GameSceneFixture.h"
#include "levels/LevelSelectionPanel.h"
#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "play/Match.h"
#include "progress/SaveFile.h"
#include "progress/Savemanager.h"
#include "progress/ShopUIManager.h"

namespace game::test {
namespace {

const std::filesystem::path test_levels = std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels";

class ShopScene : public GameSceneFixture {
protected:
    // Waits for background writes first, so the file holds the latest save. A read that fails is
    // reported but does not end the test: the caller still gets a SaveData back.
    SaveData on_disk() {
        if (Savemanager* saves = world.find_first<Savemanager>(true)) saves->finish_saves();
        SaveData read;
        std::string error;
        EXPECT_EQ(read_save_file(data_folder / "Player.dat", read, error), SaveFileRead::Loaded) << error;
        return read;
    }
    Savemanager& save() { return *world.find_first<Savemanager>(true); }
    ShopUIManager& shop() { return *world.find_first<ShopUIManager>(true); }
    engine::GameObject& shop_screen() { return *world.find_by_name("ShopScreen", true); }
    engine::Button& item_button(int i) { return *shop().item_button(i)->get<engine::Button>(); }
    // The caption, held by the button's first child, tells the item's state: its price while not
    // owned, "Select" once owned, the character's name while in play. For Lass it goes from "30"
    // to "Select" to "Lass".
    std::string label(int i) { return shop().item_button(i)->child(0)->get<engine::UiText>()->text; }
    std::string text(std::string_view name) { return named<engine::UiText>(name)->text; }
    engine::GameObject& character(std::string_view name) {
        return *world.find_by_name("CharacterHolder", true)->find_child(name);
    }
    // A failed assertion here leaves only this helper: the two frames are skipped and the calling
    // test goes on.
    void click(std::string_view name) {
        ASSERT_TRUE(named<engine::Button>(name)->click()) << name;
        run(2);
    }
};

TEST_F(ShopScene, OpensFromTheLevelSelectionOnTheCharacterInPlayAndGoesBack) {
    open(test_levels, -1);
    click("Shop Button");
    EXPECT_TRUE(shop_screen().active_in_hierarchy());
    EXPECT_EQ(text("Item Count"), "1/10");
    EXPECT_EQ(text("Item Name"), "Lad");
    EXPECT_EQ(label(0), "Lad");
    EXPECT_EQ(label(1), "30");
    EXPECT_FALSE(gm().input) << "the lanes still wait behind the shop";

    // Going back from the first item wraps round to the tenth, so two steps forward, 10 to 1 to 2,
    // are needed to read "2/10".
    click("Previous Item");
    EXPECT_EQ(text("Item Count"), "10/10");
    EXPECT_EQ(text("Item Name"), "Bunny");
    click("Next Item");
    click("Next Item");
    EXPECT_EQ(text("Item Count"), "2/10");

    click("Back Button");
    EXPECT_FALSE(shop_screen().active_in_hierarchy());
    EXPECT_TRUE(world.find_by_name("LevelSelectScreen")->active_in_hierarchy());
    EXPECT_FALSE(gm().input);
}

// The two stored flags are kept and the list is filled up to ten with false; index 1 still selects
// Lass. The list is read back from disk, so the longer one must also have been saved.
TEST_F(ShopScene, AFileWrittenWithTwoCharactersOpensWithEveryCharacterOfTheShop) {
    data_folder = scratch / "data";
    std::filesystem::create_directories(data_folder);
    SaveData old;
    old.Coins = 12;
    old.IsUnlocked_Shopitem = std::vector<bool>{true, true};
    old.LastSelecteditemIndex = 1;
    std::string error;
    ASSERT_TRUE(write_save_file(data_folder / "Player.dat", old, false, error)) << error;
    open(test_levels, -1);
    const std::vector<bool> owned = on_disk().IsUnlocked_Shopitem.value_or(std::vector<bool>{});
    EXPECT_EQ(owned, (std::vector<bool>{true, true, false, false, false, false, false, false, false, false}));
    EXPECT_TRUE(character("Lass").active_self());
    EXPECT_FALSE(character("Lad").active_self());
}

TEST_F(ShopScene, ABoughtAndSelectedCharacterThrowsInTheNextLevelAndAfterARestart) {
    open(test_levels, -1);
    save().mysavedata.Coins = 30;  // exactly Lass's price
    click("Shop Button");
    click("Next Item");
    // The first click only buys. 30 coins against a price of 30 leaves 0, so a balance equal to
    // the price has to be enough, and Lad stays in play.
    ASSERT_TRUE(item_button(1).click());
    run(1);
    EXPECT_EQ(save().mysavedata.Coins, 0);
    EXPECT_EQ(label(1), "Select") << "a purchase does not select";
    EXPECT_EQ(text("Bought Text"), "item Unlocked!");
    EXPECT_EQ(analytics.events().back().item, "Lass");
    EXPECT_TRUE(character("Lad").active_self());

    // The second click on the same button selects what is now owned, and the choice goes into the
    // save as index 1.
    ASSERT_TRUE(item_button(1).click());
    run(1);
    EXPECT_EQ(label(1), "Lass");
    EXPECT_EQ(label(0), "Select");
    EXPECT_TRUE(character("Lass").active_self());
    EXPECT_FALSE(character("Lad").active_self());
    const SaveData saved = on_disk();
    EXPECT_EQ(saved.LastSelecteditemIndex, 1);
    EXPECT_EQ(saved.Coins, 0);

    // The shop's own pop-up says when the coins run short.
    click("Next Item");
    // The click goes through although nothing can be bought. With 0 coins left the shortfall is
    // the whole price, 60 - 0 = 60.
    ASSERT_TRUE(item_button(2).click());
    run(1);
    EXPECT_EQ(text("Shortage Text"), "Need 60 More Coins!");

    click("Back Button");
    world.find_first<LevelSelectionPanel>(true)->level_buttons()[0]->get<engine::Button>()->click();
    run(2);
    tap_lane(5);
    // The throw comes some frames after the tap, so frames run until a Match exists. The limit of
    // 90 turns a throw that never comes into a failed assertion, not an endless loop.
    for (int frame = 0; frame < 90 && !world.find_first<Match>(); ++frame) run(1);
    ASSERT_NE(world.find_first<Match>(), nullptr) << "the character walked over and threw";
    run(1);
    // Compares pointers: the shooter has to drive the animator of the very character on screen, or
    // the throw would play on one that is hidden.
    EXPECT_EQ(shooter().animator(), character("Lass").get<engine::Animator>());
    EXPECT_EQ(character("Lass").get<engine::Animator>()->current_state(), "Throw");

    world.load_scene_now(game_scene);  // the game starts again
    run(1);
    EXPECT_TRUE(character("Lass").active_self());
    EXPECT_FALSE(character("Lad").active_self());
    EXPECT_EQ(shooter().animator(), character("Lass").get<engine::Animator>());
    click("Shop Button");
    EXPECT_EQ(text("Item Name"), "Lass") << "the shop opens on the character in play";
}

// --- The timed chest

class ChestScene : public ShopScene {
protected:
    // Runs before the test body, so open() finds a wait of 5 seconds unless the test sets its own
    // first.
    ChestScene() { chest_wait_ms = 5000; }
    engine::Button& chest() { return *named<engine::Button>("Chest Button"); }
    std::string timer() { return text("Timer"); }
    // Adds up the three kinds of coins, so the test holds whichever of them the chest pays out.
    std::int32_t wealth() {
        const SaveData& d = save().mysavedata;
        return d.Coins + d.ChickenCoins + d.RabitCoins;
    }
};

TEST_F(ChestScene, OpensForARewardThenCountsDownAcrossARestart) {
    open(test_levels, -1);
    EXPECT_EQ(timer(), "OPEN");
    EXPECT_TRUE(chest().interactable);
    EXPECT_FALSE(services.settings.has_key("LastChestOpen3"));

    ASSERT_TRUE(chest().click());
    run(1);
    EXPECT_TRUE(world.find_by_name("RewardPanel")->active_in_hierarchy());
    EXPECT_GT(wealth(), 0);
    EXPECT_EQ(on_disk().Coins, save().mysavedata.Coins);
    // The opening time is kept in the settings, not in Player.dat, as the clock's ticks in
    // decimal. Running frames does not move this clock, so the stored time still equals now.
    EXPECT_EQ(services.settings.get_string("LastChestOpen3"), std::to_string(services.clock.now_ticks()));
    EXPECT_EQ(timer(), "0h:00m:05s");
    const std::int32_t after_one = wealth();
    EXPECT_FALSE(chest().click()) << "closed until its wait is over";
    EXPECT_EQ(wealth(), after_one);
    click("OK Button");
    EXPECT_FALSE(world.find_by_name("RewardPanel", true)->active_self());

    // The clock moves on before the scene loads again, as if time passed with the game closed: 5 -
    // 2 leaves 3 seconds.
    services.clock.advance_seconds(2);
    world.load_scene_now(game_scene);
    run(1);
    EXPECT_FALSE(chest().interactable);
    EXPECT_EQ(timer(), "0h:00m:03s");

    // 2 + 3.01 = 5.01 seconds, just past the wait of 5.
    services.clock.advance_seconds(3.01);
    run(2);
    EXPECT_TRUE(chest().interactable);
    EXPECT_EQ(timer(), "OPEN");
    // The ready message is logged at Error level, and once only, though two frames ran after the
    // wait ended.
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Error, "Chestisready"), 1u);
}

// A three-hour chest, seen every half second of its first minute: the
// countdown reads the time left to the nearest second, never 60s.
TEST_F(ChestScene, TheCountdownNeverReadsSixtySeconds) {
    chest_wait_ms = 3 * 3'600'000;
    open(test_levels, -1);
    ASSERT_TRUE(chest().click());
    click("OK Button");
    // 10,799.6 seconds are left, which rounds up to the full 3 hours; 0.2 seconds later 10,799.4
    // rounds down to 2h:59m:59s.
    services.clock.advance_seconds(0.4);
    run(1);
    EXPECT_EQ(timer(), "3h:00m:00s");
    services.clock.advance_seconds(0.2);
    run(1);
    EXPECT_EQ(timer(), "2h:59m:59s");
    // The whole time left must be rounded before it is split into parts. Near the end of the loop
    // 10,739.9 seconds are left, or 2h 58m 59.9s: rounding the seconds alone would give 60, while
    // rounding the total gives 10,740, read as 2h:59m:00s.
    for (int half_second = 0; half_second < 120; ++half_second) {
        services.clock.advance_seconds(0.5);
        run(1);
        EXPECT_EQ(timer().find("60"), std::string::npos) << timer();
    }
}

TEST_F(ChestScene, TheClockSetBackOpensItAtOnce) {
    chest_wait_ms = 3'600'000;
    open(test_levels, -1);
    ASSERT_TRUE(chest().click());
    run(1);
    EXPECT_EQ(timer(), "1h:00m:00s");
    // The stored opening now lies a day ahead of the clock. Counted plainly, the wait would grow
    // to 24 + 1 = 25 hours; an opening in the future has to count as a wait that is over.
    services.clock.advance_seconds(-24 * 3600);
    world.load_scene_now(game_scene);
    run(1);
    EXPECT_TRUE(chest().interactable);
    EXPECT_EQ(timer(), "OPEN");
}

}  // namespace
}  // namespace game::test
