/*
 * Checks how a physics world treats body ids and input it cannot use, and how bodies move under
 * gravity or in a step of zero length. Bodies come from create_body or the fixture's make, get
 * boxes through add_box, and are then read back by id. Refusals show up as false results, so the
 * tests also read positions and the body count to see that nothing changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/platform/physics/PhysicsWorldFixture.h"

namespace engine::test {
namespace {

class BodyLifetimeTest : public PhysicsWorldFixture {};

TEST_F(BodyLifetimeTest, DestroyedIdTurnsStaleEvenWhenItsSlotIsReused) {
    BodyId old_id = make(1, BodyType::Dynamic, {1, 2});
    ASSERT_TRUE(world.destroy_body(old_id));
    BodyId new_id = make(2, BodyType::Dynamic, {5, 5});
    // The slot's index is used again, so an index alone cannot tell the two bodies apart; the ids
    // must differ in their other part.
    EXPECT_EQ(new_id.index, old_id.index);
    EXPECT_NE(new_id, old_id);

    EXPECT_FALSE(world.valid(old_id));
    EXPECT_FALSE(world.destroy_body(old_id));
    EXPECT_FALSE(world.set_position(old_id, {0, 0}));
    EXPECT_FALSE(world.set_velocity(old_id, {1, 0}));
    EXPECT_FALSE(world.set_enabled(old_id, false));
    EXPECT_FALSE(world.add_box(old_id, BoxDef{}));
    // Reads through a stale id give zeros. The new body sits at (5, 5) with key 2, so reading the
    // reused slot by mistake would show here.
    EXPECT_EQ(world.position(old_id), Vec2(0, 0));
    EXPECT_EQ(world.user_key(old_id), 0u);

    EXPECT_TRUE(world.valid(new_id));
    EXPECT_TRUE(world.enabled(new_id));
    EXPECT_EQ(world.position(new_id), Vec2(5, 5));
    EXPECT_EQ(world.user_key(new_id), 2u);
    // Still one body: the second destroy_body(old_id) did not take the slot's new owner with it.
    EXPECT_EQ(world.body_count(), 1u);
    EXPECT_FALSE(world.valid(BodyId{}));
    EXPECT_FALSE(world.valid(BodyId{1234, 1}));
}

TEST_F(BodyLifetimeTest, BadInputIsRefusedAndChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    BodyDef bad_position;
    bad_position.position = {nan, 0};
    EXPECT_FALSE(world.create_body(bad_position));
    BodyDef bad_velocity;
    bad_velocity.velocity = {0, inf};
    EXPECT_FALSE(world.create_body(bad_velocity));
    BodyDef bad_type;
    bad_type.type = static_cast<BodyType>(17);
    EXPECT_FALSE(world.create_body(bad_type));
    EXPECT_EQ(world.body_count(), 0u);

    BodyDef def;
    def.type = BodyType::Dynamic;
    BodyId body = world.create_body(def);
    ASSERT_TRUE(body);
    // Each box spoils one field and keeps the defaults elsewhere, so a refusal points at that
    // field.
    BoxDef boxes[6];
    boxes[0].size = {0, 1};  // would make Box2D abort on a massless shape
    boxes[1].size = {1, nan};
    boxes[2].offset = {inf, 0};
    boxes[3].density = -1;
    boxes[4].friction = nan;
    boxes[5].size = {1e9f, 1};
    for (const BoxDef& box : boxes) EXPECT_FALSE(world.add_box(body, box));

    EXPECT_FALSE(world.set_position(body, {nan, 0}));
    EXPECT_FALSE(world.set_velocity(body, {0, -inf}));
    EXPECT_FALSE(world.resize_box(body, 0, {0, 0}, {0, 0}));
    EXPECT_FALSE(world.step(nan));
    // Negative time is refused, while zero is a valid step, as
    // ZeroStepUpdatesContactsWithoutMoving shows.
    EXPECT_FALSE(world.step(-dt));
    EXPECT_EQ(world.position(body), Vec2(0, 0));

    BodyDef still;
    BodyId wall = world.create_body(still);
    EXPECT_FALSE(world.set_velocity(wall, {1, 0}));  // static bodies do not move
}

// Boxes dropped with their centre beyond a ledge: a sprite body stays
// upright on the ledge's corner, one allowed to rotate tips over.
TEST_F(BodyLifetimeTest, GravityScaleAndFixedRotation) {
    PhysicsWorld w({0, -10});
    BodyDef ledge_def;
    ledge_def.position = {-2.2f, -3};  // top at -2.5, right edge at -0.2
    BodyId ledge = w.create_body(ledge_def);
    BoxDef ledge_box;
    ledge_box.size = {4, 1};
    ASSERT_TRUE(w.add_box(ledge, ledge_box));

    // One def is changed between the three bodies, so order matters: upright is made with the
    // default gravity and rotation settings before floating and tipping alter them.
    BodyDef def;
    def.type = BodyType::Dynamic;
    BodyId upright = w.create_body(def);
    def.position = {0, 10};
    def.gravity_scale = 0;
    BodyId floating = w.create_body(def);
    def.position = {-10, 0};  // its own ledge, further left
    def.gravity_scale = 1;
    def.fixed_rotation = false;
    BodyId tipping = w.create_body(def);
    ledge_def.position = {-12.2f, -3};
    ASSERT_TRUE(w.add_box(w.create_body(ledge_def), ledge_box));
    for (BodyId id : {upright, floating, tipping}) ASSERT_TRUE(w.add_box(id, BoxDef{}));

    for (int i = 0; i < 120; ++i) w.step(dt);
    // The ledge's top at -2.5 plus half of the unit box puts the resting centre at -2.
    EXPECT_NEAR(w.position(upright).y, -2.0f, 0.05f);
    EXPECT_EQ(w.angle(upright), 0.0f);
    EXPECT_EQ(w.position(floating), Vec2(0, 10));
    EXPECT_GT(std::fabs(w.angle(tipping)), 0.3f);
}

TEST_F(BodyLifetimeTest, ZeroStepUpdatesContactsWithoutMoving) {
    BodyId mover = make(1, BodyType::Dynamic, {0, 0}, {1, 1}, false, {5, 0});
    make(2, BodyType::Static, {0, 0}, {2, 2}, true);
    // The mover already overlaps the zone and has a speed of 5, so the step must find the pair yet
    // add no movement.
    EXPECT_TRUE(world.step(0));
    EXPECT_EQ(count(world.take_events(), ContactEvent::Kind::Begin, 1, 2), 1);
    EXPECT_EQ(world.position(mover), Vec2(0, 0));
}

}  // namespace
}  // namespace engine::test
