/*
 * Drives boxes through the physics world and reads back what reaches their behaviours: collisions
 * with their normals, trigger enters and exits, and pointer presses. Field::box builds the objects
 * and run() ticks the world, so positions, velocities and input set between runs take effect in
 * the following frames. The spies' log is filtered by step name and compared in order, so an extra
 * or repeated event fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include "PhysicsField.h"
#include "platform/render/Camera.h"

namespace engine::test {
namespace {

TEST_F(Field, ThrownBodyHitsAWallAndBothSidesHearOfIt) {
    auto& bottle = box("bottle", {0, 0, 0}, {0.2f, 0.3f}, false, BodyType::Dynamic);
    box("wall", {0, 2, 0}, {2, 0.1f}, false);
    run(1);
    bottle.get<Rigidbody2D>()->set_velocity({0, 10});
    // Unhindered, half a second at 10 units a second would carry the bottle 5 units, far past the
    // wall at 2.
    run(30);
    EXPECT_EQ(only(log, "collision_enter"), (Steps{"bottle:collision_enter wall", "wall:collision_enter bottle"}));
    EXPECT_LT(bottle.world_position().y, 2.0f);  // the body's place came back to the object
    EXPECT_GT(bottle.world_position().y, 1.0f);
}

// Each side of a touch hears the normal pointing from itself to the other.
TEST_F(Field, EachSideHearsTheNormalTowardsTheOther) {
    struct Normals : Behaviour {
        explicit Normals(std::vector<Vec2>& seen) : seen(seen) {}
        void on_collision_enter(const Collision2D& c) override { seen.push_back(c.normal); }
        std::vector<Vec2>& seen;
    };
    std::vector<Vec2> bottle_heard, wall_heard;
    auto& bottle = box("bottle", {0, 0, 0}, {0.2f, 0.3f}, false, BodyType::Dynamic);
    auto& wall = box("wall", {0, 2, 0}, {2, 0.1f}, false);
    bottle.add<Normals>(bottle_heard);
    wall.add<Normals>(wall_heard);
    run(1);
    bottle.get<Rigidbody2D>()->set_velocity({0, 10});
    run(30);
    // The normals are read by index below, so the test must end here if none was heard; a second
    // entry would mean the touch was reported twice.
    ASSERT_EQ(bottle_heard.size(), 1u);
    ASSERT_EQ(wall_heard.size(), 1u);
    EXPECT_NEAR(bottle_heard[0].x, 0, 1e-4);
    EXPECT_NEAR(bottle_heard[0].y, 1, 1e-4) << "up, to the wall";
    EXPECT_NEAR(wall_heard[0].x, 0, 1e-4);
    EXPECT_NEAR(wall_heard[0].y, -1, 1e-4) << "down, to the bottle";
}

// A body taken out of play ends its touches there and then: the zone it
// stood in does not wait for the next step to hear that it is gone.
TEST_F(Field, ARemovedBodyEndsItsTouchesAtOnce) {
    box("zone", {0, 0, 0}, {2, 2}, true);
    auto& target = box("target", {0, 0, 0}, {0.4f, 0.2f}, false, BodyType::Kinematic);
    run(2);
    ASSERT_EQ(only(log, "trigger_enter"), (Steps{"zone:trigger_enter target", "target:trigger_enter zone"}));
    log.clear();
    world.physics().remove_object(target);
    EXPECT_EQ(only(log, "trigger_exit"), (Steps{"zone:trigger_exit target", "target:trigger_exit zone"}));
    log.clear();
    run(2);
    EXPECT_TRUE(only(log, "trigger").empty()) << "the end is heard once, and the target has no body any more";
}

TEST_F(Field, FastSmallBodyDoesNotPassAThinTarget) {
    auto& bottle = box("bottle", {0, -2, 0}, {0.2f, 0.3f}, false, BodyType::Dynamic);
    box("target", {0, 1, 0}, {0.4f, 0.1f}, false, BodyType::Kinematic);
    run(1);
    // At 60 units a second one step covers about 1 unit, ten times the target's thickness, so
    // checking only the end of each step could miss it. box() marks its bodies as bullets, which
    // asks Box2D to sweep them along their path.
    bottle.get<Rigidbody2D>()->set_velocity({0, 60});
    run(10);
    EXPECT_EQ(only(log, "bottle:collision_enter"), (Steps{"bottle:collision_enter target"}));
}

TEST_F(Field, ZoneHearsEnterAndAnExitWhenTheVisitorIsDeactivatedOrDestroyed) {
    box("zone", {0, 0, 0}, {2, 2}, true);
    auto& a = box("a", {0, 0, 0}, {0.2f, 0.2f}, false, BodyType::Kinematic);
    auto& b = box("b", {0.5f, 0, 0}, {0.2f, 0.2f}, false, BodyType::Kinematic);
    run(2);
    EXPECT_EQ(only(log, "zone:trigger"), (Steps{"zone:trigger_enter a", "zone:trigger_enter b"}));
    log.clear();
    a.set_active(false);
    // Carried out at the end of the frame, whereas the deactivation of "a" above takes hold first,
    // which fits the order of exits expected below.
    world.destroy(b);
    run(1);
    EXPECT_EQ(only(log, "zone:trigger"), (Steps{"zone:trigger_exit a", "zone:trigger_exit b"}));
    log.clear();
    a.set_active(true);
    run(2);
    // Coming back into play counts as a new visit, although "a" has not moved.
    EXPECT_EQ(only(log, "zone:trigger"), (Steps{"zone:trigger_enter a"}));
}

TEST_F(Field, MovingAnObjectMovesItsBodyIntoAZone) {
    box("zone", {0, 3, 0}, {2, 0.5f}, true);
    auto& formation = box("formation", {0, 0, 0}, {1, 1}, false, BodyType::Kinematic);
    run(2);
    EXPECT_TRUE(only(log, "trigger_enter").empty());
    // The formation now spans 2 to 3 in y and overlaps the zone, which begins at 2.75. It is moved
    // by its position alone, so the body has to follow the object.
    formation.set_local_position({0, 2.5f, 0});
    run(2);
    EXPECT_EQ(only(log, "zone:trigger"), (Steps{"zone:trigger_enter formation"}));
}

TEST_F(Field, PointerPressOverACollider) {
    world.set_screen_size(108, 180);
    // The size is half the view's height: 180 pixels over 5.625 units gives 32 pixels a unit.
    world.build([&] { world.create("cam").add<Camera>().orthographic_size = 2.8125f; });
    box("lane", {0.5f, 0, 0}, {0.4f, 4}, true);
    run(1);
    // Screen x 54 + 16 art pixels is world x 0.5 at 32 pixels a unit.
    world.input().press(0, {70, 90});
    run(1);
    // A frame has run since the press, so down and up fall in different frames.
    world.input().release(0, {70, 90});
    run(2);
    EXPECT_EQ(only(log, "pointer"), (Steps{"lane:pointer_enter", "lane:pointer_down", "lane:pointer_up"}));
    EXPECT_EQ(world.physics().objects_at({0.5f, 1.9f}).size(), 1u);
    // The lane is 0.4 wide around x 0.5, so it ends at 0.7; its height of 4 reaches y 2, which is
    // why 1.9 above still hits.
    EXPECT_TRUE(world.physics().objects_at({0.9f, 0}).empty());
}

}  // namespace
}  // namespace engine::test
