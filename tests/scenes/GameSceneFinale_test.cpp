#include "GameSceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "play/Match.h"
#include "progress/Savemanager.h"
#include "scenes/game/FinaleRig.h"

namespace game::test {
namespace {

// Level 3, the last of the test levels: one lane of three reds.
constexpr int last_level = 2;

engine::Button* button(engine::World& world, const char* name) {
    engine::GameObject* o = world.find_by_name(name, true);
    return o ? o->get<engine::Button>() : nullptr;
}

// Going on from the last level says the game is finished, with the lanes
// behind the panel shut; its button then goes back to the first scene.
TEST_F(GameSceneFixture, GoingOnFromTheLastLevelShowsTheFinaleThenTheFirstScene) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", last_level);
    for (int i = 0; i < 3; ++i) {
        tap_lane(4);
        run_seconds(0.3);
    }
    run_seconds(1.0);
    ASSERT_TRUE(gm().level_complete());
    button(world, "Next Button")->click();
    run(1);

    engine::GameObject* finale = world.find_by_name("FinishedPanel", true);
    ASSERT_NE(finale, nullptr);
    EXPECT_TRUE(finale->active_in_hierarchy());
    EXPECT_EQ(finale->find_child("Dimmer")->find_child("Panel")->find_child("Message")->get<engine::UiText>()->text,
              finished_message);
    EXPECT_FALSE(world.find_by_name("Combo Canvas", true)->active_self()) << "the combo bar shows through";
    EXPECT_FALSE(world.find_by_name("Pause Button", true)->active_self());
    EXPECT_EQ(world.active_scene(), game_scene);
    EXPECT_FALSE(gm().input);
    tap_lane(4);
    run_seconds(0.5);
    EXPECT_EQ(world.find_first<Match>(), nullptr) << "a throw behind the finale";

    button(world, "Title Button")->click();
    run(1);
    EXPECT_EQ(world.active_scene(), boot_scene);
}

// A skip bought on the last level ends the game as winning it does: the
// finale, then the first scene, with the skipped level counted.
TEST_F(GameSceneFixture, SkippingTheLastLevelShowsTheFinaleToo) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", last_level);
    Savemanager& save = *world.find_first<Savemanager>();
    save.mysavedata.Levelunlocked = last_level;  // the newest level
    save.mysavedata.CurrentLevelStars = {3, 3};
    save.mysavedata.Coins = 1000;
    engine::GameObject* lost = world.find_by_name("GameOverPanel", true);
    engine::GameObject* offer = world.find_by_name("SkipLevel", true);
    ASSERT_NE(offer, nullptr);
    // The formation reaches the end line in under three seconds, again and
    // again, until the skip is offered.
    for (int attempt = 0; attempt < 10 && !offer->active_in_hierarchy(); ++attempt) {
        if (lost->active_self()) lost->find_child("Retry Button")->get<engine::Button>()->click();
        run_seconds(4);
    }
    ASSERT_TRUE(offer->active_in_hierarchy());

    button(world, "Skip Button")->click();
    run(1);
    ASSERT_EQ(world.active_scene(), game_scene) << "the skip left the game scene";
    engine::GameObject* finale = world.find_by_name("FinishedPanel", true);
    EXPECT_TRUE(finale->active_in_hierarchy());
    EXPECT_FALSE(lost->active_self());
    EXPECT_LT(save.mysavedata.Coins, 1000);
    EXPECT_EQ(save.mysavedata.Levelunlocked, last_level + 1);
    EXPECT_FALSE(gm().input);
    run_seconds(4);
    EXPECT_FALSE(gm().GameOver) << "the level behind the finale played on";

    button(world, "Title Button")->click();
    run(1);
    EXPECT_EQ(world.active_scene(), boot_scene);
}

}  // namespace
}  // namespace game::test
