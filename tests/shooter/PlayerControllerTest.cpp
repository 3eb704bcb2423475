/*
 * Checks which bottle the shooter throws, holds and shows, by calling PlayerController directly in
 * a PlayScene instead of tapping lanes. Shoot() makes a Match, or a Bomb while ShootBomb is set,
 * and with cycling on a bottle throw also moves index on. The hand and the two bottle displays are
 * compared with index after such calls. A frame is run after building each scene, before the
 * shooter is used.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

using Tags = std::vector<std::string>;

// Sets only the target. The bottles are the ones a LevelPlan starts with, which the tests below
// see as Red, Green, Blue; two tests replace them.
LevelPlan red_green_blue() {
    LevelPlan level;
    level.targets = {{"Blue", 7, 2.5f}};
    return level;
}

SceneOptions cycling(bool on) {
    SceneOptions o;
    o.cycle_bottles = on;
    return o;
}

// Throws once and returns the colour of the bottle that left the hand.
std::string throw_one(PlayScene& s) {
    // Earlier bottles may still be in the world, so the new one is found as the Match that was not
    // there before the shot. The result is empty when the shot made no Match.
    const auto before = s.world.find_all<Match>();
    s.player->Shoot();
    for (Match* m : s.world.find_all<Match>())
        if (std::find(before.begin(), before.end(), m) == before.end()) return m->game_object().tag();
    return "";
}

TEST(Shooter, StartsWithTheFirstBottleInHandAndTheSecondShownAsNext) {
    PlayScene s({red_green_blue()});
    s.run_frames(1);
    EXPECT_EQ(s.player->NoofShootable, 3);
    EXPECT_EQ(s.player->index, 0);
    EXPECT_EQ(s.player->Switchindex, 1);
    EXPECT_EQ(s.hand(), "Red");
    EXPECT_EQ(s.shown(s.player->CurrentBottleSPR.get()), "Red");
    EXPECT_EQ(s.shown(s.player->NextBottleSPR.get()), "Green");
    EXPECT_EQ(s.player->animator(), s.characters[0]);
}

TEST(Shooter, WithCyclingEveryThrowAdvancesAndTheNextDisplayStaysAStepAhead) {
    PlayScene s({red_green_blue()}, cycling(true));
    s.run_frames(1);
    Tags thrown, next, current;
    // With three bottles index goes 0, 1, 2, 3, 1. After the second throw it is 2, so Blue is in
    // hand and the next display wraps to Red. The value 3 stands for the first bottle again, so
    // the fourth throw is Red and leaves index at 1, not 4.
    for (int i = 0; i < 4; ++i) {
        thrown.push_back(throw_one(s));
        next.push_back(s.shown(s.player->NextBottleSPR.get()));
        current.push_back(s.shown(s.player->CurrentBottleSPR.get()));
        if (i == 2) {
            EXPECT_EQ(s.player->index, 3);  // past the last, shown as the first
            EXPECT_EQ(s.hand(), "Red");
        }
    }
    EXPECT_EQ(thrown, (Tags{"Red", "Green", "Blue", "Red"}));
    EXPECT_EQ(current, (Tags{"Green", "Blue", "Red", "Green"}));
    EXPECT_EQ(next, (Tags{"Blue", "Red", "Green", "Blue"}));
    EXPECT_EQ(s.player->index, 1);
}

TEST(Shooter, WithoutCyclingEveryThrowIsTheSameBottle) {
    PlayScene s({red_green_blue()}, cycling(false));
    s.run_frames(1);
    Tags thrown;
    for (int i = 0; i < 3; ++i) thrown.push_back(throw_one(s));
    EXPECT_EQ(thrown, (Tags{"Red", "Red", "Red"}));
    EXPECT_EQ(s.hand(), "Red");
    EXPECT_EQ(s.shown(s.player->NextBottleSPR.get()), "Green");
    EXPECT_EQ(s.player->index, 0);
}

TEST(Shooter, AThrowStartsAtTheHandGoingStraightUpAndFiresTheThrowTrigger) {
    PlayScene s({red_green_blue()});
    s.run_frames(1);
    // Off the centre, so a bottle that started at a fixed point instead of at the hand would be
    // noticed.
    s.player->game_object().set_world_position({0.45f, PlayScene::player_y, 0});
    s.player->Shoot();
    Match* bottle = s.world.find_first<Match>();
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->game_object().world_position(), s.player->spr->game_object().world_position());
    // With no parent, the bottle does not follow the character when it slides to another lane.
    EXPECT_EQ(bottle->game_object().parent(), nullptr);
    EXPECT_EQ(bottle->game_object().get<engine::Rigidbody2D>()->velocity(),
              (engine::Vec2{0, GameTemplates::throw_speed}));
    EXPECT_TRUE(s.characters[0]->is_trigger_set("Throw"));
}

TEST(Shooter, TheThrowTriggerGoesToTheCharacterActiveNow) {
    PlayScene s({red_green_blue()});
    s.run_frames(1);
    s.characters[0]->game_object().set_active(false);
    s.characters[1]->game_object().set_active(true);
    // The player keeps the animator it found, so it is asked to look again after the active
    // character changes.
    s.player->GetActiveAnimationController();
    s.player->Shoot();
    EXPECT_TRUE(s.characters[1]->is_trigger_set("Throw"));

    // With no character active the last one found stays.
    s.characters[1]->game_object().set_active(false);
    s.player->GetActiveAnimationController();
    EXPECT_EQ(s.player->animator(), s.characters[1]);
}

TEST(Shooter, APickedBottleIsThrownNextWhileTheDisplaysStayPut) {
    PlayScene s({red_green_blue()}, cycling(false));
    s.run_frames(1);
    // Picking moves index to 2 and changes the hand, but does not repaint the two displays, so
    // they no longer tell what is thrown next.
    s.player->ChangeBottleColor(2);
    EXPECT_EQ(s.hand(), "Blue");
    EXPECT_EQ(s.shown(s.player->CurrentBottleSPR.get()), "Red");
    EXPECT_EQ(s.shown(s.player->NextBottleSPR.get()), "Green");
    EXPECT_EQ(throw_one(s), "Blue");

    engine::SpriteRenderer& switch_look = s.world.create("Switch").add<engine::SpriteRenderer>();
    // Paints bottle 1 on the given renderer only; the pick made above stays at index 2.
    s.player->UpdateBottleColor(1, switch_look);
    EXPECT_EQ(s.shown(&switch_look), "Green");
    EXPECT_EQ(s.player->index, 2);
}

TEST(Shooter, ABombArmedAfterACycleLeavesFromTheCharacterAndTheHandShowsTheFirstBottle) {
    PlayScene s({red_green_blue()}, cycling(true));
    s.run_frames(1);
    // Three cycling throws leave index at 3, one past the last bottle, so the hand must wrap to
    // the first bottle when the bomb is thrown.
    for (int i = 0; i < 3; ++i) throw_one(s);
    ASSERT_EQ(s.player->index, 3);
    // The thrown bottles are cleared away so that the search for a Match further down can only
    // find one made by the bomb shots.
    for (Match* m : s.world.find_all<Match>()) s.world.destroy(m->game_object());
    s.run_frames(1);
    // The three throws set this trigger; without the reset the last check could not tell whether a
    // bomb set it too.
    s.characters[0]->reset_trigger("Throw");

    PlayerController::ShootBomb = true;
    s.player->Shoot();
    s.player->Shoot();  // still armed: a second bomb
    auto bombs = s.world.find_all<Bomb>();
    ASSERT_EQ(bombs.size(), 2u);
    for (Bomb* b : bombs) {
        EXPECT_EQ(b->game_object().world_position(), s.player->game_object().world_position());
        EXPECT_EQ(b->game_object().get<engine::Rigidbody2D>()->velocity(), (engine::Vec2{0, 10}));
    }
    EXPECT_TRUE(s.world.find_all<Match>().empty());
    EXPECT_EQ(s.hand(), "Red");
    EXPECT_EQ(s.shown(s.player->CurrentBottleSPR.get()), "Red");
    EXPECT_EQ(s.player->index, 3);  // no cycling on a bomb
    EXPECT_FALSE(s.characters[0]->is_trigger_set("Throw"));
}

TEST(Shooter, ALevelWithMoreBottlesThanSlotsGrowsTheSlots) {
    LevelPlan level = red_green_blue();
    // Four bottles for two slots: the slots must grow to four before bottle 3, the second Green,
    // can be picked.
    level.bottles = {"Red", "Green", "Blue", "Green"};
    SceneOptions o;
    o.shooter_slots = 2;
    PlayScene s({level}, o);
    s.run_frames(1);
    EXPECT_EQ(s.player->shootable.size(), 4u);
    s.player->ChangeBottleColor(3);
    EXPECT_EQ(throw_one(s), "Green");
}

TEST(Shooter, ANewLevelBringsItsBottlesWithTheFirstInHand) {
    LevelPlan second = red_green_blue();
    second.bottles = {"Blue", "Green"};
    PlayScene s({red_green_blue(), second});
    s.run_frames(1);
    // Thrown before the level changes, so the indices below are read after play and not from an
    // untouched scene.
    throw_one(s);
    s.tiles->LoadNextLevel();
    EXPECT_EQ(s.player->NoofShootable, 2);
    EXPECT_EQ(s.player->index, 0);
    EXPECT_EQ(s.player->Switchindex, 1);
    EXPECT_EQ(s.hand(), "Blue");
    EXPECT_EQ(s.shown(s.player->CurrentBottleSPR.get()), "Blue");
    EXPECT_EQ(s.shown(s.player->NextBottleSPR.get()), "Green");
    // The slots go from Red, Green, Blue to Blue, Green, Blue. NoofShootable, not the size of
    // shootable, tells how many belong to the level.
    EXPECT_EQ(s.player->shootable[2].tag, "Blue");  // slots past the level's count keep what they held
}

}  // namespace
}  // namespace game::test
