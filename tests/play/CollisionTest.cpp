/*
 * Plays out what happens when something thrown or moving meets something else in the play scene.
 * Each test builds a level from target plans, runs a frame so the scene starts, launches a bottle
 * or bomb (or sends in a walker), then lets game time pass and reads the results. A bottle that
 * matches its target turns it into a puzzle cell; another obstacle breaks the bottle, with shake
 * and vibration. Bombs clear a row of targets, and the border removes what flies out. The
 * shooter's flags are static, so the bomb tests set the ones they depend on before throwing.
 */
#include <gtest/gtest.h>

#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

// The extra target goes in last, so targets(0)[0] is still the first one a test asked for. It also
// adds one to the counts of active targets.
LevelPlan targets_in_lanes(std::vector<TargetPlan> targets) {
    LevelPlan level;
    level.targets = std::move(targets);
    level.targets.push_back({"Blue", 7, 2.5f});  // keeps the level from running out
    return level;
}

TEST(MatchHit, ARedBottleOnAWildcardIsAHitAndMakesARedCell) {
    PlayScene s({targets_in_lanes({{"wildcard", 4, 1.0f}})});
    s.run_frames(1);
    engine::GameObject& bottle = s.launch_in_lane("Red", 4);
    // The handle reads false once its object is destroyed, so the bottle can be checked after it
    // has gone; the plain reference can't.
    engine::ObjectHandle handle(&bottle);
    s.run_seconds(0.4);
    EXPECT_FALSE(handle);  // never survives its first contact
    EXPECT_EQ(s.log_count("collided"), 1u);
    EXPECT_FALSE(s.targets(0)[0]->active_self());
    EXPECT_EQ(s.cell_tags(), (std::vector<std::string>{"Red"}));
    EXPECT_EQ(s.shown(s.cells()[0]->get<engine::SpriteRenderer>()), "Red");
    EXPECT_EQ(s.gm->sample_bottle()->game_object().tag(), "Red");
    EXPECT_EQ(s.effects_played("hit"), 1);
    EXPECT_EQ(s.effects_played("break"), 0);
    // Vibration and shake belong to a break, so a hit must leave both untouched.
    EXPECT_EQ(s.vibration.count(), 0);
    EXPECT_FALSE(s.shaker->is_shaking());
    EXPECT_TRUE(s.gm->MakeAnimtTemp->is_playing());
    // The effect plays where the thrown bottle was, just under the target.
    const engine::Vec3 at = s.gm->MakeAnimtTemp->game_object().world_position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_GT(at.y, 0.3f);
    EXPECT_LT(at.y, 1.0f);
}

TEST(MatchHit, TwoHitsMoveTheOneHitEffectToTheSecondPlace) {
    PlayScene s({targets_in_lanes({{"Red", 3, 1.0f}, {"Green", 5, 1.0f}})});
    s.run_frames(1);
    s.launch_in_lane("Red", 3);
    s.run_seconds(0.4);
    // Copied out as a number before the second launch, because that hit moves the very same effect
    // object.
    const float first_x = s.gm->MakeAnimtTemp->game_object().world_position().x;
    s.launch_in_lane("Green", 5);
    s.run_seconds(0.4);
    EXPECT_NEAR(first_x, PlayScene::lane_x(3), 1e-4f);
    EXPECT_NEAR(s.gm->MakeAnimtTemp->game_object().world_position().x, PlayScene::lane_x(5), 1e-4f);
    // One hit copy, one break copy, the puzzle's mismatch copy and the
    // chest's mystery-bottle sparkle.
    EXPECT_EQ(s.world.find_all<engine::ParticleSystem>(true).size(), 4u);
    EXPECT_EQ(s.effects_played("hit"), 2);
}

// The obstacle is either a target from the level plan or, when is_target is false, a wall the test
// builds in the same place.
struct BreakCase {
    const char* name;
    std::string obstacle_tag;
    bool is_target;
};

class MatchBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(MatchBreak, AnythingElseBreaksTheBottleWithAShakeASoundAndAVibration) {
    const BreakCase& c = GetParam();
    // For the wall cases lane 4 is left without a target, so the wall at (0, 1) is the first thing
    // the bottle meets.
    PlayScene s({targets_in_lanes(c.is_target ? std::vector<TargetPlan>{{c.obstacle_tag, 4, 1.0f}}
                                              : std::vector<TargetPlan>{})});
    engine::GameObject* obstacle = c.is_target ? s.targets(0)[0] : nullptr;
    if (!obstacle) {
        // Solid, on a layer thrown bottles meet.
        s.world.build([&] {
            obstacle = &s.world.create("Wall");
            obstacle->set_tag(c.obstacle_tag);
            obstacle->set_local_position({0, 1, 0});
            obstacle->add<engine::BoxCollider2D>(engine::Vec2{1, 0.2f}).category = layer::targets;
        });
    }
    s.run_frames(1);
    engine::ObjectHandle bottle(&s.launch_in_lane("Red", 4));
    s.run_seconds(0.4);
    EXPECT_FALSE(bottle);
    EXPECT_EQ(s.log_count("collided"), 1u);
    EXPECT_TRUE(obstacle->active_self());  // the obstacle survives a break
    EXPECT_TRUE(s.cells().empty());
    // No cell was made, so no flight towards the puzzle may begin.
    EXPECT_FALSE(s.gm->movetowards);
    EXPECT_EQ(s.effects_played("break"), 1);
    EXPECT_EQ(s.effects_played("hit"), 0);
    EXPECT_EQ(s.vibration.count(), 1);
    EXPECT_TRUE(s.gm->BreakAnimtTemp->is_playing());
    EXPECT_NEAR(s.gm->BreakAnimtTemp->game_object().world_position().x, 0, 1e-4f);
    // An ASSERT, since the next line indexes the first shake. The count of one also shows that a
    // single contact shakes once.
    ASSERT_EQ(s.shaker->shakes().size(), 1u);
    const engine::ShakeInstance& shake = s.shaker->shakes()[0];
    EXPECT_FLOAT_EQ(shake.magnitude, 15);
    EXPECT_FLOAT_EQ(shake.roughness, 0.3f);
    EXPECT_FLOAT_EQ(shake.fade_in, 0.2f);
    EXPECT_FLOAT_EQ(shake.fade_out, 0.2f);
}

// The names come from a field of their own because GoogleTest accepts only letters, digits and
// underscores in them, and because the tag alone would not tell a target from a wall.
INSTANTIATE_TEST_SUITE_P(Obstacles, MatchBreak,
                         ::testing::Values(BreakCase{"GreenTarget", "Green", true},
                                           BreakCase{"UntaggedWall", "Untagged", false},
                                           BreakCase{"PlayerTaggedWall", "Player", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Balls, LogsPlayerWhenTheCharacterTouchesIt) {
    PlayScene s({targets_in_lanes({{"Red", 4, 1.0f}})});
    s.run_frames(1);
    engine::GameObject& mover = s.world.create("Walker");
    mover.set_tag("Player");
    mover.set_local_position({0, 0, 0});
    mover.add<engine::Rigidbody2D>(engine::BodyType::Dynamic);
    mover.add<engine::BoxCollider2D>(engine::Vec2{0.2f, 0.2f});
    // At 5 units a second, 0.3 s covers up to 1.5 units, enough to meet the target placed at 1.
    // The touch is logged but must not use up the target.
    mover.get<engine::Rigidbody2D>()->set_velocity({0, 5});
    s.run_seconds(0.3);
    EXPECT_EQ(s.log_count("Player"), 1u);
    EXPECT_TRUE(s.targets(0)[0]->active_self());
}

TEST(Border, RemovesWhateverEntersIt) {
    PlayScene s({targets_in_lanes({})});
    s.run_frames(1);
    engine::ObjectHandle bottle(&s.launch_in_lane("Red", 1));  // nothing stands in lane 1
    // The two waits bracket the removal: still flying after 0.3 s, gone by 0.7 s. The bottle must
    // leave by the border alone, so no collision may be logged.
    s.run_seconds(0.3);
    EXPECT_TRUE(bottle);
    s.run_seconds(0.4);
    EXPECT_FALSE(bottle);
    EXPECT_EQ(s.log_count("collided"), 0u);
}

// --- The bomb

struct BombField : ::testing::Test {
    // A row of three targets across lanes 3 to 5, and one higher up.
    PlayScene s{{targets_in_lanes({{"Red", 3, 1.0f}, {"Green", 4, 1.0f}, {"Blue", 5, 1.0f}, {"Red", 4, 2.0f}})}};
    void SetUp() override { s.run_frames(1); }
};

TEST_F(BombField, ClearsTheRowItHitsThenTheShooterThrowsBottlesAgain) {
    // This flag makes Shoot() throw a bomb in place of a bottle. canshoot starts false so that
    // finding it true later proves the bomb gave the throw back.
    PlayerController::ShootBomb = true;
    PlayerController::canshoot = false;
    s.player->Shoot();
    ASSERT_EQ(s.world.find_all<Bomb>().size(), 1u);
    s.run_seconds(0.6);
    EXPECT_FALSE(PlayerController::ShootBomb);
    EXPECT_TRUE(PlayerController::canshoot);
    EXPECT_TRUE(s.world.find_all<Bomb>().empty());
    // Targets come in plan order: indices 0 to 2 are the row, 3 is the higher one in lane 4.
    auto row = s.targets(0);
    EXPECT_FALSE(row[0]->active_self());
    EXPECT_FALSE(row[1]->active_self());
    EXPECT_FALSE(row[2]->active_self());
    EXPECT_TRUE(row[3]->active_self());  // above the blast
    EXPECT_TRUE(s.cells().empty());      // a blast makes no cells

    s.tiles->LoadLevel_ByIndex();  // the row comes back with the level
    // The four planned targets plus the blue one that targets_in_lanes() adds.
    EXPECT_EQ(s.active_targets(0), 5);
}

TEST_F(BombField, ItsFirstContactWidensTheBlastAcrossTheRow) {
    PlayerController::ShootBomb = true;
    s.player->Shoot();
    Bomb* bomb = s.world.find_first<Bomb>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->col->size, (engine::Vec2{0.05f, 0.05f}));
    EXPECT_TRUE(bomb->col->is_trigger);
    // The raw bomb pointer is valid only while this handle is, so the handle is checked before the
    // pointer is used again.
    engine::ObjectHandle bomb_object(&bomb->game_object());
    PlayerController::canshoot = false;
    int frames = 0;
    // canshoot turning true marks the frame of the contact. The cap of 60 frames keeps a bomb that
    // never lands from hanging the test.
    while (!PlayerController::canshoot && frames < 60) {
        s.run_frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 60);
    // The frame of the contact: widened, still there, nothing cleared yet.
    ASSERT_TRUE(bomb_object);
    EXPECT_EQ(bomb->col->size, Bomb::blast_size);
    EXPECT_EQ(s.active_targets(0), 5);
    s.run_frames(2);
    EXPECT_FALSE(bomb_object);
    // Three of the five are cleared. The higher red target and the blue one in lane 7 remain.
    EXPECT_EQ(s.active_targets(0), 2);
}

TEST_F(BombField, ADestroyedBombStillLetsTheShooterThrowBottles) {
    PlayerController::ShootBomb = true;
    PlayerController::canshoot = false;
    s.player->Shoot();
    // The bomb goes without touching anything, so the flags must be restored by its removal as
    // well as by a contact. Otherwise the shooter would stay locked.
    s.world.destroy(s.world.find_first<Bomb>()->game_object());
    s.run_frames(1);
    EXPECT_FALSE(PlayerController::ShootBomb);
    EXPECT_TRUE(PlayerController::canshoot);
    EXPECT_EQ(s.active_targets(0), 5);
}

TEST_F(BombField, TheBorderRemovesABombThatMissesAndStays) {
    PlayerController::ShootBomb = true;
    // No target stands in lane 1, so the bomb flies on to the border.
    s.player->game_object().set_world_position({PlayScene::lane_x(1), PlayScene::player_y, 0});
    s.player->Shoot();
    s.run_seconds(1.0);  // 10 units a second: past the top by now
    EXPECT_TRUE(s.world.find_all<Bomb>().empty());
    EXPECT_FALSE(PlayerController::ShootBomb);
    // The border has to outlive what it removes, or later throws would never be cleaned up.
    EXPECT_NE(s.world.find_first<Border>(), nullptr);
}

}  // namespace
}  // namespace game::test
