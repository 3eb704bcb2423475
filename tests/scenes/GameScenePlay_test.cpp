#include "GameSceneFixture.h"
#include "levels/TileManager.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "platform/services/CameraShaker.h"
#include "platform/ui/Button.h"
#include "play/Match.h"
#include "presentation/PanelFadeOut.h"
#include "shooter/MouseInputs.h"

namespace game::test {
namespace {

TEST_F(GameSceneFixture, ATapSlidesTheCharacterToTheLaneAndThrowsOnArrival) {
    open();
    engine::GameObject& player = shooter().game_object();
    EXPECT_FLOAT_EQ(player.world_position().x, 0);  // the centre lane
    tap_lane(3);
    run(2);
    const float lane3 = world.find_by_name("Lane3")->world_position().x;
    EXPECT_LT(player.world_position().x, 0);
    EXPECT_GT(player.world_position().x, lane3);
    run_seconds(0.2);
    EXPECT_FLOAT_EQ(player.world_position().x, lane3);
    run_seconds(1.0);
    EXPECT_EQ(world.log().count("collided"), 1u);
    EXPECT_EQ(cells(), 1u);

    // A second tap, on the centre lane.
    tap_lane(4);
    run_seconds(0.3);
    EXPECT_FLOAT_EQ(player.world_position().x, 0);
}

// Thrown bottles counted frame by frame, each once.
class Throws {
public:
    explicit Throws(engine::World& world) : world_(world) {}
    int count() {
        for (Match* m : world_.find_all<Match>(true)) {
            bool known = false;
            for (const auto& h : seen_) known = known || h.get() == &m->game_object();
            if (!known) seen_.emplace_back(&m->game_object());
        }
        return static_cast<int>(seen_.size());
    }

private:
    engine::World& world_;
    std::vector<engine::ObjectHandle> seen_;
};

// From the press to the throw, after a slide of one lane, of three, and onto
// the centre lane (which the character must reach exactly).
struct SlideCase {
    const char* name;
    int from, to;
};

class ThrowAfterASlide : public GameSceneFixture, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(ThrowAfterASlide, FollowsWithinAFifthOfASecond) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", 1);  // seven lanes
    const SlideCase& c = GetParam();
    if (c.from != 4) {
        tap_lane(c.from);
        run_seconds(1.0);
    }
    Throws throws(world);
    const int before = throws.count();
    engine::GameObject* lane = world.find_by_name("Lane" + std::to_string(c.to));
    const engine::Vec2 at = camera().world_to_screen({lane->world_position().x, -1.8f});
    world.input().press(0, at);
    int frames = 0;
    while (throws.count() == before && frames < 90) {
        run(1);
        ++frames;
        if (frames == 1) world.input().release(0, at);
    }
    EXPECT_LE(frames, 12) << "a fifth of a second is 12 frames";
    EXPECT_FLOAT_EQ(shooter().game_object().world_position().x, lane->world_position().x);
}

INSTANTIATE_TEST_SUITE_P(Lanes, ThrowAfterASlide,
                         ::testing::Values(SlideCase{"Adjacent", 4, 5}, SlideCase{"Far", 4, 7},
                                           SlideCase{"OntoTheCentre", 5, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A quick run of taps on a side lane: one on the way there, one in the
// cooldown after the first throw. Each throws.
// The lane under the pointer (the last one thrown in, with a mouse) lights
// up: brighter than the others in every channel, never dimmer or greyer, so
// it never looks like a lane that is closed.
TEST_F(GameSceneFixture, TheLaneUnderThePointerLightsUpInsteadOfGreying) {
    open();  // lanes 3 to 5
    const auto tint = [&](int lane) {
        return named<engine::TiledSpriteRenderer>("Lane" + std::to_string(lane))->color;
    };
    const engine::Color at_rest = tint(4);
    tap_lane(3);
    run(2);
    const engine::Color under_pointer = tint(3);
    ASSERT_NE(under_pointer, at_rest) << "the lane shows the pointer";
    EXPECT_GE(under_pointer.r, at_rest.r);
    EXPECT_GE(under_pointer.g, at_rest.g);
    EXPECT_GE(under_pointer.b, at_rest.b);
    EXPECT_EQ(under_pointer.a, at_rest.a);
    EXPECT_EQ(tint(5), at_rest);
}

TEST_F(GameSceneFixture, EveryTapOfAQuickRunThrows) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", 1);
    Throws throws(world);
    tap_lane(5);  // slides
    tap_lane(5);  // on the way
    run_seconds(0.2);
    ASSERT_EQ(throws.count(), 1);
    tap_lane(5);  // in the cooldown
    run_seconds(0.6);
    EXPECT_EQ(throws.count(), 3);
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

TEST_F(GameSceneFixture, TooFewTargetsForTheComboLoseAtOnceAndTheRetryButtonReplaysTheLevel) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", 1);  // level 2: seven lanes
    // Knock out all but the last blue with the other blues and the red: one
    // blue cannot make the blue combo.
    for (auto* name : {"Blue 1", "Blue 2", "Red 1"}) target(world, "Level 2", name)->set_active(false);
    run(1);
    EXPECT_TRUE(gm().GameOver);
    EXPECT_EQ(gm().loss_reason(), Gamemanager::LossReason::ComboOutOfReach);
    EXPECT_EQ(gm().out_of_reach_combo(), 3);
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
    run_seconds(PanelFadeOut::seconds);  // the panel fades out under the cover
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
