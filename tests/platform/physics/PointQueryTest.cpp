/*
 * Checks which bodies a point query reports. Each test places boxes in the fixture's world,
 * queries chosen points and compares the returned user keys, order included. Between them the
 * tests cover overlapping boxes, disabled and destroyed bodies, a moved body, a NaN coordinate and
 * a box with a zero mask.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsWorldFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PointQueryTest : public PhysicsWorldFixture {
protected:
    std::vector<std::uint64_t> at(Vec2 p) {
        std::vector<std::uint64_t> keys{999};  // replaced, not appended to
        world.query_point(p, keys);
        return keys;
    }
};

TEST_F(PointQueryTest, FindsEveryEnabledBodyUnderThePoint) {
    BodyId lane = make(5, BodyType::Static, {0, 0}, {1, 6}, true);
    BodyId bottle = make(3, BodyType::Dynamic, {0, 1}, {0.5f, 0.5f});
    BoxDef second;  // a second box on the lane body overlapping the first
    second.size = {2, 2};
    ASSERT_TRUE(world.add_box(lane, second));

    // The lane was made first, so 5 comes before 3 although its key is larger. Both of its boxes
    // cover this point, yet it gives one entry.
    EXPECT_THAT(at({0, 1}), ElementsAre(5, 3));  // by body index, each once
    EXPECT_THAT(at({0.2f, 2.9f}), ElementsAre(5));
    // The lane's first box ends at x = 0.5 and its second at y = 1, so the point misses both.
    EXPECT_THAT(at({0.6f, 2.9f}), IsEmpty());    // beside the lane
    EXPECT_THAT(at({0.5f, 0}), ElementsAre(5));  // on an edge counts

    world.set_enabled(bottle, false);
    EXPECT_THAT(at({0, 1}), ElementsAre(5));
    world.set_enabled(bottle, true);
    EXPECT_THAT(at({0, 1}), ElementsAre(5, 3));
    world.destroy_body(lane);
    EXPECT_THAT(at({0, 1}), ElementsAre(3));
}

TEST_F(PointQueryTest, FollowsBodiesThatMovedAndIgnoresBadPoints) {
    BodyId bottle = make(3, BodyType::Kinematic, {0, 0}, {0.5f, 0.5f});
    // No step runs between the move and the query, so the query has to see the new position at
    // once.
    world.set_position(bottle, {10, 10});
    EXPECT_THAT(at({0, 0}), IsEmpty());
    EXPECT_THAT(at({10, 10}), ElementsAre(3));
    EXPECT_THAT(at({std::nanf(""), 0}), IsEmpty());
}

TEST_F(PointQueryTest, TapOnlyBoxIsFoundButMeetsNothing) {
    BodyDef lane_def;
    lane_def.user_key = 4;
    BodyId lane = world.create_body(lane_def);
    BoxDef tap_only;
    tap_only.mask = 0;
    ASSERT_TRUE(world.add_box(lane, tap_only));
    make(1, BodyType::Dynamic, {0, 0}, {0.5f, 0.5f}, false, {0, 1});  // flies through it
    EXPECT_TRUE(run(30).empty());
    // After 30 steps of 1/60 s at speed 1 the moving body is centred at y = 0.5 and its box begins
    // at 0.25, so the lane alone is left under the origin.
    EXPECT_THAT(at({0, 0}), ElementsAre(4));
}

}  // namespace
}  // namespace engine::test
