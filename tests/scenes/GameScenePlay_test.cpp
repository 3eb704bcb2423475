#include "GameSceneFixture.h"
#include "levels/TileManager.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/CameraShaker.h"
#include "platform/ui/Button.h"
#include "shooter/MouseInputs.h"

namespace game::test {
namespace {

TEST_F(GameSceneFixture, ATapSlidesTheCharacterOverASecondAndThrowsOnArrival) {
    open();
    engine::GameObject& player = shooter().game_object();
    EXPECT_FLOAT_EQ(player.world_position().x, 0);  // the centre lane
    tap_lane(3);
    run_seconds(0.5);
    const float lane3 = world.find_by_name("Lane3")->world_position().x;
    EXPECT_LT(player.world_position().x, 0);
    EXPECT_GT(player.world_position().x, lane3);
    run_seconds(0.6);
    EXPECT_NEAR(player.world_position().x, lane3, 1e-5f);
    run_seconds(1.0);
    EXPECT_EQ(world.log().count("collided"), 1u);
    EXPECT_EQ(cells(), 1u);

    // A second tap, on the centre lane.
    tap_lane(4);
    run_seconds(1.2);
    EXPECT_FLOAT_EQ(player.world_position().x, 0);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

engine::GameObject* target(engine::World& world, const char* level, const char* name) {
    engine::GameObject* l = world.find_by_name(level, true);
    return l && l->child(0) ? l->child(0)->find_child(name) : nullptr;
}

TEST_F(GameSceneFixture, AWrongColourBreaksWithShakeSoundParticlesAndVibration) {
    open();
    // The hand holds red; the centre lane's lowest bottle is green.
    tap_lane(4);
    run_seconds(0.35);
    EXPECT_EQ(world.log().count("collided"), 1u);
    EXPECT_EQ(cells(), 0u);
    EXPECT_EQ(vibration.count(), 1);
    EXPECT_EQ(audio.count_effects("break"), 1u);
    EXPECT_TRUE(world.find_first<engine::CameraShaker>()->is_shaking());
    auto* effect = world.find_by_name("Break Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->get<engine::ParticleSystem>()->is_playing());
    EXPECT_TRUE(target(world, "Level 1", "Green 1")->active_self());  // a break leaves the target standing
}

TEST_F(GameSceneFixture, AHitSendsABottleToThePuzzleAndTheCellShowsWhenItArrives) {
    open();
    tap_lane(3);
    run_seconds(1.3);  // slide, throw, hit
    EXPECT_FALSE(target(world, "Level 1", "Red 1")->active_self());
    EXPECT_EQ(audio.count_effects("hit"), 1u);
    ASSERT_EQ(cells(), 1u);
    engine::GameObject* cell = world.find_by_name("MiniPuzzle", true)->child(0);
    EXPECT_EQ(cell->tag(), "Red");
    run_seconds(1.0);  // the flight is over
    EXPECT_TRUE(cell->active_self());
    EXPECT_FALSE(gm().movetowards);
    EXPECT_EQ(gm().counter, 1);
}

TEST_F(GameSceneFixture, TheNextLevelBringsItsOwnBottlesLanesAndAFreshHand) {
    open();
    tap_lane(4);  // throw once so the hand has moved on
    run_seconds(0.5);
    EXPECT_EQ(shooter().index, 1);
    world.find_first<TileManager>()->LoadNextLevel();
    run(1);
    EXPECT_EQ(world.find_first<TileManager>()->currentLevel_toLoad, 1);
    EXPECT_EQ(shooter().NoofShootable, 3);
    EXPECT_EQ(shooter().index, 0);
    EXPECT_EQ(shooter().Switchindex, 1);
    EXPECT_EQ(shooter().spr->sprite.image, assets.sprite("bottle_blue").image);
    EXPECT_EQ(shooter().NextBottleSPR->sprite.image, assets.sprite("bottle_red").image);
    EXPECT_EQ(shooter().CurrentBottleSPR->sprite.image, assets.sprite("bottle_blue").image);
    for (int lane = 1; lane <= 7; ++lane) EXPECT_TRUE(world.find_by_name("Lane" + std::to_string(lane))) << lane;
    EXPECT_FALSE(world.find_by_name("Level 1"));
    EXPECT_TRUE(world.find_by_name("Level 2"));
    // Level 2 asks for blue combos only, so only the blue counter shows.
    EXPECT_FALSE(world.find_by_name("RedComboBottle"));
    EXPECT_FALSE(world.find_by_name("GreenComboBottle"));
    EXPECT_TRUE(world.find_by_name("BlueComboBottle"));
}

TEST_F(GameSceneFixture, ALastTargetThatMakesAMatchDoesNotLoseAndAReloadRestoresTheLevel) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", 2);  // one lane, three reds
    for (int i = 0; i < 3; ++i) {
        tap_lane(4);
        run_seconds(0.4);
    }
    // The last target made a third red cell: the puzzle decides, nothing is lost.
    EXPECT_EQ(world.log().count("GameOver"), 1u);
    EXPECT_FALSE(gm().GameOver);

    world.find_first<TileManager>()->LoadLevel_ByIndex();  // play it again from the start
    run(1);
    EXPECT_EQ(analytics.count("level_start"), 2u);  // opening the scene, and again
    EXPECT_TRUE(target(world, "Level 3", "Red 1")->active_self());
}

TEST_F(GameSceneFixture, TheLastTargetMakingALoneCellLosesAndTheRetryButtonReplaysTheLevel) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", 1);  // level 2: seven lanes
    // Knock out all but the last blue with the other blues and the red...
    for (auto* name : {"Blue 1", "Blue 2", "Red 1"}) target(world, "Level 2", name)->set_active(false);
    tap_lane(7);  // the hand holds blue: hit the last one
    run_seconds(1.5);
    EXPECT_EQ(world.log().count("GameOver"), 1u);
    EXPECT_TRUE(gm().GameOver);
    EXPECT_EQ(analytics.count("game_over"), 1u);
    engine::GameObject* panel = world.find_by_name("GameOverPanel", true);
    run_seconds(0.5);
    EXPECT_TRUE(panel->active_self());

    // Retry from the panel: the cover closes, then the level starts over.
    engine::Button* retry = panel->find_child("Retry Button")->get<engine::Button>();
    retry->click();
    run_seconds(0.5);
    EXPECT_TRUE(gm().isRetrying);
    EXPECT_FALSE(gm().GameOver);
    EXPECT_FALSE(panel->active_self());
    EXPECT_TRUE(gm().input);
    for (auto* name : {"Blue 1", "Blue 2", "Blue 3", "Red 1"})
        EXPECT_TRUE(target(world, "Level 2", name)->active_self());
}

TEST_F(GameSceneFixture, AMovingFormationDriftsOnlyWhileTheGateIsOpen) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", 2);
    engine::GameObject* formation = world.find_by_name("Level 3")->child(0);
    const float start = formation->world_position().y;
    run_seconds(1.0);
    EXPECT_NEAR(formation->world_position().y, start - 1.0f, 0.02f);
    gm().InputSet_unset(false);
    const float held = formation->world_position().y;
    run_seconds(1.0);
    EXPECT_FLOAT_EQ(formation->world_position().y, held);
    EXPECT_TRUE(world.find_by_name("WarningLine"));
}

}  // namespace
}  // namespace game::test
