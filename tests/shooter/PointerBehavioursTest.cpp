/*
 * Drives the hover tint and the swipe angle with pointer input, and checks how a Board builds its
 * tiles and drifts. The pointer tests put a pad with a collider into a PlayScene, move, press or
 * release at screen points worked out from world points, and run frames so the behaviours see the
 * input. The board tests set the board's fields inside build() and then advance time, with the
 * scene's input gate deciding whether it moves. One board runs in a bare world without a game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "shooter/BackgroundTile.h"
#include "shooter/Board.h"
#include "shooter/Dot.h"
#include "shooter/EmptyBehaviour.h"
#include "shooter/Lanemanger.h"
#include "shooter/MouseOvers.h"
#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

LevelPlan one_target() {
    LevelPlan level;
    level.targets = {{"Red", 4, 1.0f}};
    return level;
}

// A picture with a collider at `at`, somewhere in the field away from the targets.
engine::GameObject& pad(PlayScene& s, engine::Vec2 at) {
    // Filled in by the callback, which build() has to run before it returns, since the pointer is
    // followed right after.
    engine::GameObject* made = nullptr;
    s.world.build([&] {
        made = &s.world.create("Pad");
        made->set_local_position({at, 0});
        made->add<engine::SpriteRenderer>().color = engine::Color::white();
        // A mask of 0 does not hide the collider from the pointer: the hover and swipe tests both
        // reach the pad.
        made->add<engine::BoxCollider2D>(engine::Vec2{0.3f, 0.3f}, true).mask = 0;
    });
    return *made;
}

TEST(HoverTint, TintsWhileThePointerIsOverAndTheGateOpenAndUndoesItOnLeaving) {
    PlayScene s({one_target()});
    engine::GameObject& button = pad(s, {1.2f, 0});
    auto& hover = button.add<MouseOvers>();
    hover.MouseOverColor = engine::Color{1, 0.5f, 0.5f, 1};
    auto* sprite = button.get<engine::SpriteRenderer>();
    s.run_frames(1);
    s.gm->InputSet_unset(false);

    s.world.input().move(0, s.screen_of({1.2f, 0}));
    s.run_frames(2);
    EXPECT_EQ(sprite->color, engine::Color::white()) << "the gate is shut";

    // The pointer has not moved since it came over the shut gate, so the tint must follow from
    // resting there and not only from the moment of entering.
    s.gm->InputSet_unset(true);
    s.run_frames(1);
    EXPECT_EQ(sprite->color, hover.MouseOverColor);
    // Tinted while the gate was open, it stays so when the gate shuts...
    s.gm->InputSet_unset(false);
    s.run_frames(2);
    EXPECT_EQ(sprite->color, hover.MouseOverColor);
    // ...until the pointer leaves.
    s.world.input().move(0, s.screen_of({-1.2f, 0}));
    // The gate is still shut here, so taking the tint away does not depend on it.
    s.run_frames(1);
    EXPECT_EQ(sprite->color, engine::Color::white());
}

TEST(GestureAngle, ThePressAndReleaseGiveTheAngleInDegrees) {
    PlayScene s({one_target()});
    const engine::Vec2 press{1.2f, 0};
    auto& dot = pad(s, press).add<Dot>();
    s.run_frames(1);
    struct Case {
        engine::Vec2 release;
        const char* logged;
    };
    // The angle is that of release minus press, counted anticlockwise from the right: (2.2, 1) -
    // (1.2, 0) = (1, 1) gives 45, (-1, 0) gives 180 and (0, -1) gives -90. The releases lie
    // outside the 0.3 wide pad, so the dot that took the press must still hear of the release.
    for (Case c : {Case{{2.2f, 1}, "45"}, Case{{0.2f, 0}, "180"}, Case{{1.2f, -1}, "-90"}}) {
        s.world.log().clear();
        s.world.input().press(0, s.screen_of(press));
        s.run_frames(1);
        s.world.input().release(0, s.screen_of(c.release));
        s.run_frames(1);
        EXPECT_EQ(s.world.log().count(c.logged), 1u) << c.logged;
        EXPECT_NEAR(dot.swipe_angle(), std::stof(c.logged), 1e-3f);
    }
}

// A board of tiles, each with a dot picked from two.
struct BoardPlan {
    engine::Template tile() const {
        return {"Tile", [](engine::GameObject& root) {
                    auto& t = root.add<BackgroundTile>();
                    // Both dots build nothing of their own, so the checks hold whichever one the
                    // tile picks.
                    for (const char* dot : {"Red Dot", "Blue Dot"}) t.dots.push_back({dot, [](engine::GameObject&) {}});
                }};
    }
};

TEST(TileBoard, BuildsColumnByColumnNamesTilesByPlaceAndGivesEachADot) {
    engine::World world;
    world.log().set_echo(false);
    Board* board = nullptr;
    world.build([&] {
        board = &world.create("Board").add<Board>();
        board->width = 3;
        board->height = 2;
        board->tile = BoardPlan{}.tile();
        board->startpos = {-5, 2, 0};
        board->targetpos = {0, 0, 0};
        board->speed = 1;
    });
    world.tick(1.0 / 60);
    world.tick(1.0 / 60);  // the tiles' own start-up
    std::vector<std::string> names;
    for (engine::GameObject* t : board->game_object().children()) {
        names.push_back(t->name());
        ASSERT_EQ(t->child_count(), 1u);
        EXPECT_EQ(t->child(0)->name(), t->name()) << "the dot takes its tile's name";
        EXPECT_EQ(t->child(0)->world_position(), t->world_position());
    }
    // Rows run inside columns, so tile (x,y) is child x * height + y. Child 3 is therefore (1,1),
    // and with the board at (-5, 2) it stands at (-4, 3).
    EXPECT_EQ(names, (std::vector<std::string>{"(0,0)", "(0,1)", "(1,0)", "(1,1)", "(2,0)", "(2,1)"}));
    // Tiles keep their place on the board, which stands at its start point.
    EXPECT_EQ(board->game_object().child(3)->world_position(), (engine::Vec3{-4, 3, 0}));
    // No game, no open gate: the board stays put.
    world.tick(1.0);
    // At speed 1 an open gate would have carried the board one unit towards its target in that
    // second.
    EXPECT_EQ(board->game_object().world_position(), (engine::Vec3{-5, 2, 0}));
}

TEST(TileBoard, DriftsWhileTheGateIsOpenAndOnlyLogsThePlayerCrossingIt) {
    PlayScene s({one_target()});
    Board* board = nullptr;
    s.world.build([&] {
        board = &s.world.create("Board").add<Board>();
        board->targetpos = {0, -3, 0};
        board->speed = 2;
    });
    s.run_frames(1);
    s.gm->InputSet_unset(true);
    s.run_seconds(1.0);
    // One second at speed 2 reaches -2, short of the target at -3, so the stop that follows comes
    // from the gate and not from arriving. The tolerance covers one frame of drift, 2/60 or about
    // 0.033.
    EXPECT_NEAR(board->game_object().world_position().y, -2, 0.05f);
    s.gm->InputSet_unset(false);
    const engine::Vec3 there = board->game_object().world_position();
    s.run_seconds(0.5);
    EXPECT_EQ(board->game_object().world_position(), there);

    // Called directly, without any physics contact. The second call passes an object that is not
    // the player and must leave the count at one.
    board->on_trigger_enter(s.player->game_object());
    board->on_trigger_enter(*s.levels[0]);
    EXPECT_EQ(s.log_count("CrushPlayer"), 1u);
}

// Drawn at whole pixels, the drift steps all its dots at once, and each
// step comes in a frame the board said one was due, as the resting loop
// needs; stopped or arrived, it says nothing is coming.
TEST(TileBoard, StepsInWholePixelsAndSaysWhenTheNextStepShows) {
    PlayScene s({one_target()});
    Board* board = nullptr;
    s.world.build([&] {
        board = &s.world.create("Board").add<Board>();
        board->startpos = {0.1f, 0, 0};
        board->targetpos = {1.1f, -2, 0};
        board->speed = 1.5f;
        board->pixel = 0.25f;
    });
    s.run_frames(1);
    s.gm->InputSet_unset(false);
    EXPECT_FALSE(board->seconds_until_next_change()) << "the gate is shut";
    s.gm->InputSet_unset(true);
    int steps = 0, said_due = 0;
    // The way is (1, -2), about 2.24 units, which takes 1.5 seconds or 90 frames at this speed, so
    // 120 frames include the arrival and some rest.
    for (int i = 0; i < 120; ++i) {
        const std::optional<double> next = board->seconds_until_next_change();
        // Asked before the frame runs, because it is a forecast. A step is due when it falls
        // within one frame, with a little slack for rounding; an empty answer means none is
        // coming.
        const bool due = next && *next <= 1.0 / 60 + 1e-6;
        const engine::Vec3 before = board->game_object().world_position();
        s.run_frames(1);
        const engine::Vec3 at = board->game_object().world_position();
        for (const float v : {at.x, at.y}) EXPECT_FLOAT_EQ(v / 0.25f, std::round(v / 0.25f)) << "frame " << i;
        if (at != before) {
            ++steps;
            EXPECT_TRUE(due) << "frame " << i << ": a step came before it was said to";
        }
        said_due += due;
    }
    // The target's x of 1.1 is 4.4 pixels of 0.25, which rounds to 4 and so to 1.0.
    EXPECT_EQ(board->game_object().world_position(), (engine::Vec3{1, -2, 0})) << "the nearest pixel to the target";
    // The fall of 2 units alone crosses eight pixels of 0.25.
    EXPECT_GE(steps, 8);
    // Keeps the forecast honest the other way: a board that called a step due in every frame would
    // pass the check in the loop but reach 120 here.
    EXPECT_LE(said_due, steps + 1);
    EXPECT_FALSE(board->seconds_until_next_change()) << "arrived";
}

TEST(EmptyBehaviours, ChangeNothing) {
    PlayScene s({one_target()});
    // Both go on the lane that is tapped, where a behaviour that swallowed the tap or added a
    // throw would change the list of thrown bottles.
    s.lane(4)->add<Lanemanger>();
    s.lane(4)->add<EmptyBehaviour>();
    s.run_frames(2);
    s.tap_lane(4);
    s.run_seconds(1.5);
    EXPECT_EQ(s.made, (std::vector<std::string>{"Red"}));
}

}  // namespace
}  // namespace game::test
