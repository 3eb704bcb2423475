#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsWorldFixture.h"

namespace engine::test {
namespace {

using Kind = ContactEvent::Kind;

class RemoveBoxTest : public PhysicsWorldFixture, public ::testing::WithParamInterface<BodyType> {};

// A zone of three trigger boxes, keys 1 (at the origin), 2 and 3 (three and
// six units to the right), and a visitor in the first.
TEST_P(RemoveBoxTest, TakingOneBoxOffEndsItsPairsAndLeavesTheOtherWorking) {
    const BodyType visitor_type = GetParam();
    BodyDef zd;
    zd.user_key = 7;
    const BodyId zone = world.create_body(zd);
    for (std::uint32_t key : {1u, 2u, 3u}) {
        BoxDef box;
        box.sensor = true;
        box.shape_key = key;
        box.offset = {3.0f * static_cast<float>(key - 1), 0};
        ASSERT_TRUE(world.add_box(zone, box));
    }
    const BodyId visitor = make(8, visitor_type, {0, 0}, {0.2f, 0.2f});
    ASSERT_EQ(count(run(1), Kind::Begin, 7, 8), 1);

    EXPECT_FALSE(world.remove_box(zone, 99));
    ASSERT_TRUE(world.remove_box(zone, 1));
    EXPECT_FALSE(world.remove_box(zone, 1));
    const auto ended = world.take_events();
    ASSERT_EQ(count(ended, Kind::End, 7, 8), 1);
    EXPECT_TRUE(ended.front().shape_a == 1 || ended.front().shape_b == 1);
    EXPECT_TRUE(run(2).empty());  // the first box is gone

    world.set_position(visitor, {3, 0});
    const auto met = run(2);
    ASSERT_EQ(count(met, Kind::Begin, 7, 8), 1);
    const ContactEvent& e = met.front();
    EXPECT_EQ(e.key_a == 7 ? e.shape_a : e.shape_b, 2u);  // the second box, by its own key
    std::vector<std::uint64_t> keys;
    world.query_point({3, 0.4f}, keys);
    EXPECT_EQ(keys, (std::vector<std::uint64_t>{7}));
    world.query_point({0, 0.4f}, keys);
    EXPECT_TRUE(keys.empty());
}

INSTANTIATE_TEST_SUITE_P(Visitors, RemoveBoxTest, ::testing::Values(BodyType::Dynamic, BodyType::Kinematic),
                         [](const auto& info) { return info.param == BodyType::Dynamic ? "Dynamic" : "Kinematic"; });

}  // namespace
}  // namespace engine::test
