/*
 * Switches colliders and rigid bodies off, on and out of existence while their objects live on,
 * and compares what the spies log with the exact steps expected. The collider tests run once per
 * visitor body type against a trigger zone; the rigid body tests watch whether a thrown bottle
 * keeps moving. Changes are followed by run(), since destruction waits for the end of a frame and
 * touches are found as the world steps.
 */
#include <gtest/gtest.h>

#include "PhysicsField.h"

namespace engine::test {
namespace {

// Visitors of both kinds: Box2D pairs a dynamic one with the zone itself,
// a kinematic one is paired by our own kinematic search.
class ColliderLifecycle : public Field, public ::testing::WithParamInterface<BodyType> {
protected:
    GameObject& visitor(Vec3 at) { return box("visitor", at, {0.2f, 0.2f}, false, GetParam()); }
    Steps zone_heard() const { return only(log, "zone:trigger"); }
    Steps visitor_heard() const { return only(log, "visitor:trigger"); }
};

TEST_P(ColliderLifecycle, ZoneSwitchedOffBeforeAnyoneCameHearsNothingUntilSwitchedOn) {
    GameObject& zone = box("zone", {0, 0, 0}, {2, 2}, true);
    zone.get<BoxCollider2D>()->set_enabled(false);
    visitor({0.5f, 0, 0});
    run(3);
    EXPECT_TRUE(zone_heard().empty());
    EXPECT_TRUE(visitor_heard().empty());
    // The zone spans -1 to 1 and the visitor 0.4 to 0.6, so this point could only find the zone.
    EXPECT_TRUE(world.physics().objects_at({-0.5f, 0}).empty());  // nor can it be tapped

    zone.get<BoxCollider2D>()->set_enabled(true);
    run(2);
    EXPECT_EQ(zone_heard(), (Steps{"zone:trigger_enter visitor"}));
}

TEST_P(ColliderLifecycle, ZoneSwitchedOffOrDestroyedWithAVisitorInsideEndsTheVisitOnce) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        // Both rounds share one world and one log, so the steps logged while the last round was
        // cleaned up must go before this one is compared.
        log.clear();
        GameObject& zone = box("zone", {0, 0, 0}, {2, 2}, true);
        GameObject& guest = visitor({0.5f, 0, 0});
        run(2);
        auto* collider = zone.get<BoxCollider2D>();
        if (destroy)
            world.destroy(*collider);
        else
            collider->set_enabled(false);
        run(1);
        EXPECT_EQ(visitor_heard(), (Steps{"visitor:trigger_enter zone", "visitor:trigger_exit zone"}));

        // Leaving and coming back finds no zone.
        guest.set_local_position({5, 0, 0});
        run(2);
        guest.set_local_position({0.5f, 0, 0});
        run(2);
        // Still the two steps from before: a leftover box would add another enter when the guest
        // returns.
        EXPECT_EQ(visitor_heard().size(), 2u);
        world.destroy(zone);
        world.destroy(guest);
        // Lets the destruction happen now, or the old zone and guest would still be there when the
        // next round builds its own.
        run(1);
    }
}

// Activating an object must bring back only its enabled colliders. The switch happens while the
// object is inactive, so the collider's own flag has to be remembered until the return.
TEST_P(ColliderLifecycle, ColliderSwitchedOffWhileItsObjectIsAwayStaysOutWhenItReturns) {
    GameObject& zone = box("zone", {0, 0, 0}, {2, 2}, true);
    run(1);
    zone.set_active(false);
    zone.get<BoxCollider2D>()->set_enabled(false);
    zone.set_active(true);
    visitor({0.5f, 0, 0});
    run(3);
    EXPECT_TRUE(zone_heard().empty());
}

TEST_P(ColliderLifecycle, TheOtherBoxOfAnObjectCarriesOnWhenOneLeaves) {
    GameObject& zone = box("zone", {0, 0, 0}, {1, 1}, true);
    // The first box spans -0.5 to 0.5 and this one 2.5 to 3.5 in x, so a guest touches one at a
    // time and the log shows which box is still alive.
    auto& far_box = zone.add<BoxCollider2D>(Vec2{1, 1}, true, Vec2{3, 0});
    GameObject& guest = visitor({0, 0, 0});
    run(2);
    world.destroy(*zone.get<BoxCollider2D>());
    run(1);
    EXPECT_EQ(zone_heard(), (Steps{"zone:trigger_enter visitor", "zone:trigger_exit visitor"}));

    guest.set_local_position({3, 0, 0});
    run(2);
    EXPECT_EQ(zone_heard().back(), "zone:trigger_enter visitor");
    far_box.size = {4, 4};
    EXPECT_TRUE(world.physics().resize_collider(far_box));
    // At size 4 around x 3 the box reaches from 1 to 5; x 4.5 lay outside the old one, so a hit
    // proves the new size is in use.
    EXPECT_EQ(world.physics().objects_at({4.5f, 0}).size(), 1u);
}

// The suffix names the body type in the test's name. Suffixes must differ, and a third body type
// would also come out as "Kinematic" here.
INSTANTIATE_TEST_SUITE_P(Visitors, ColliderLifecycle, ::testing::Values(BodyType::Dynamic, BodyType::Kinematic),
                         [](const auto& info) { return info.param == BodyType::Dynamic ? "Dynamic" : "Kinematic"; });

TEST_F(Field, RigidBodySwitchedOffOrDestroyedLeavesAStaticBodyThatStandsStill) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        GameObject& bottle = box("bottle", {0, 0, 0}, {0.2f, 0.3f}, false, BodyType::Dynamic);
        run(1);
        auto* body = bottle.get<Rigidbody2D>();
        body->set_velocity({0, 6});
        run(10);
        // Ten frames at 6 units a second cover about 1 unit, so half of that shows real movement
        // without depending on exact steps.
        EXPECT_GT(bottle.world_position().y, 0.5f);

        if (destroy)
            world.destroy(*body);  // at the end of the frame
        else
            body->set_enabled(false);
        run(1);
        // Read only after a frame has passed, because a destroyed body is still there until that
        // frame ends and may move once more.
        const float stopped = bottle.world_position().y;
        run(10);
        EXPECT_FLOAT_EQ(bottle.world_position().y, stopped);
        EXPECT_EQ(world.physics().velocity(bottle), Vec2{});

        if (!destroy) {
            body->set_enabled(true);
            // The switched-off body read a velocity of zero, so the throw is given afresh.
            body->set_velocity({0, 6});
            run(10);
            EXPECT_GT(bottle.world_position().y, stopped + 0.5f);
        }
        world.destroy(bottle);
        run(1);
    }
}

TEST_F(Field, RigidBodyAddedAfterTheColliderStillMovesTheObject) {
    GameObject& bottle = box("bottle", {0, 0, 0}, {0.2f, 0.3f}, false);
    run(1);
    bottle.add<Rigidbody2D>(BodyType::Dynamic).set_velocity({0, 6});
    run(10);
    EXPECT_GT(bottle.world_position().y, 0.5f);
}

TEST_F(Field, RigidBodySwitchedOffWhileItsObjectIsAwayIsStaticWhenItReturns) {
    GameObject& bottle = box("bottle", {0, 0, 0}, {0.2f, 0.3f}, false, BodyType::Dynamic);
    run(1);
    bottle.set_active(false);
    bottle.get<Rigidbody2D>()->set_enabled(false);
    bottle.set_active(true);
    // Goes to the physics world by object, past the disabled component: a static body must not
    // move even then.
    world.physics().set_velocity(bottle, {0, 6});
    run(10);
    EXPECT_EQ(bottle.world_position().y, 0.0f);
}

}  // namespace
}  // namespace engine::test
