/*
 * Ticks a small world frame by frame and checks how far a CameraShaker moves its object from the
 * rest position. The fixture builds the world, the rig and the shaker; tests queue shakes with
 * shake_once, and record then ticks the world and collects one offset per frame. Since a shake is
 * only ever a passing offset, most checks end by comparing the rig with its rest position. The
 * envelope of a single ShakeInstance is checked without any ticks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/CameraShaker.h"

namespace engine {
namespace {

constexpr double frame = 1.0 / 60.0;

class CameraShakerTest : public ::testing::Test {
protected:
    CameraShakerTest() {
        world.log().set_echo(false);
        rig.set_local_position(rest);
        world.tick(0);  // start-up
    }
    // Offsets from rest, one per frame, for `seconds`.
    std::vector<Vec2> record(double seconds) {
        std::vector<Vec2> out;
        // The small threshold absorbs what rounding leaves after repeated subtraction, so 0.3 s
        // gives 18 frames and not a nineteenth.
        for (; seconds > 1e-9; seconds -= frame) {
            world.tick(frame);
            out.push_back((rig.local_position() - rest).xy());
        }
        return out;
    }
    // The largest offset a shake may cause on one axis, in world units.
    float reach(float magnitude) const { return magnitude * shaker.units_per_magnitude; }

    // The order of these members matters: the rig is created in the world and the shaker is added
    // to the rig, and members are initialised in the order they are declared.
    World world;
    const Vec3 rest{1.25f, -3.5f, -10};
    GameObject& rig = world.create("camera rig");
    CameraShaker& shaker = rig.add<CameraShaker>();
};

// The break shake (15, 0.3, 0.2, 0.2) and the mismatch shake (25, 0.5, 0.3, 0.3).
TEST_F(CameraShakerTest, ShakesSmoothlyWithinItsMagnitudeAndComesBackExactly) {
    struct Case {
        float magnitude, roughness, fade_in, fade_out;
    };
    for (Case c : {Case{15, 0.3f, 0.2f, 0.2f}, Case{25, 0.5f, 0.3f, 0.3f}}) {
        SCOPED_TRACE(c.magnitude);
        shaker.shake_once(c.magnitude, c.roughness, c.fade_in, c.fade_out);
        // The extra 0.1 s runs about six frames past the end of the fades, so the shake is over
        // when the checks below look at the rig.
        const auto offsets = record(c.fade_in + c.fade_out + 0.1);
        float largest = 0, largest_step = 0;
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            // The bound holds for each axis by itself; a diagonal offset may be longer than the
            // reach.
            largest = std::max({largest, std::abs(offsets[i].x), std::abs(offsets[i].y)});
            if (i > 0) {
                const Vec2 d = offsets[i] - offsets[i - 1];
                largest_step = std::max({largest_step, std::abs(d.x), std::abs(d.y)});
            }
        }
        EXPECT_GT(largest, 0.1f * reach(c.magnitude));  // it did shake
        EXPECT_LE(largest, reach(c.magnitude));
        // Noise that jumped about freely would move up to twice the reach in a frame.
        EXPECT_LT(largest_step, 0.3f * reach(c.magnitude));
        // Compared exactly, because any rounding left behind would add up over many shakes. The
        // next case also starts from this position.
        EXPECT_EQ(rig.local_position(), rest);
        EXPECT_FALSE(shaker.is_shaking());
    }
}

TEST_F(CameraShakerTest, FadesInThenOut) {
    ShakeInstance s;
    s.fade_in = 0.2f;
    s.fade_out = 0.4f;
    // Strength rises to 1 over the first 0.2 s and falls over the next 0.4 s: at age 0.4 half of
    // the fade-out is left, (0.6 - 0.4) / 0.4 = 0.5. Past the end it stays 0.
    const std::pair<float, float> expected[] = {{0, 0}, {0.1f, 0.5f}, {0.2f, 1}, {0.4f, 0.5f}, {0.6f, 0}, {1, 0}};
    for (auto [age, strength] : expected) {
        s.age = age;
        EXPECT_NEAR(s.envelope(), strength, 1e-5) << "at " << age;
    }
    s.age = 0.6f;
    EXPECT_TRUE(s.finished());
}

TEST_F(CameraShakerTest, OverlappingShakesAddUpAndEachEndsOnItsOwn) {
    shaker.shake_once(10, 1, 0, 0.5f);
    shaker.shake_once(10, 1, 0, 0.2f);
    const auto offsets = record(0.3);
    // After 0.3 s the 0.2 s shake is gone and the 0.5 s one still runs.
    EXPECT_EQ(shaker.shakes().size(), 1u);
    for (Vec2 o : offsets) EXPECT_LE(std::max(std::abs(o.x), std::abs(o.y)), 2 * reach(10));
    record(0.3);
    EXPECT_EQ(rig.local_position(), rest);
}

TEST_F(CameraShakerTest, KeepsMovesMadeByOthersAndPausesWithGameTime) {
    shaker.shake_once(20, 1, 0.1f, 0.4f);
    record(0.1);
    // Moves the rig in mid-shake, as other code might. The shaker has to take back only its own
    // offset; returning to a remembered position would undo this move.
    rig.set_local_position(rig.local_position() + Vec3{2, 0, 0});
    world.time().set_time_scale(0);
    const auto paused = record(0.2);
    EXPECT_EQ(paused.front(), paused.back());
    world.time().set_time_scale(1);
    record(0.5);
    // A tolerance is needed here, since the move was added to a shaken position and taking the
    // offset out again may round.
    EXPECT_NEAR(rig.local_position().x, rest.x + 2, 1e-5f);
    EXPECT_NEAR(rig.local_position().y, rest.y, 1e-5f);
    EXPECT_EQ(rig.local_position().z, rest.z);
}

TEST_F(CameraShakerTest, SwitchingOffPutsTheObjectBackAtOnce) {
    shaker.shake_once(20, 1, 0, 1);
    record(0.2);
    // Without a visible offset at this point, the check after switching off would prove nothing.
    ASSERT_NE(rig.local_position(), rest);
    shaker.set_enabled(false);
    // No tick runs in between, so set_enabled itself has to take the offset out.
    EXPECT_EQ(rig.local_position(), rest);
    EXPECT_FALSE(shaker.is_shaking());
    shaker.shake_once(20, 1, 0, 1);  // ignored while off
    EXPECT_FALSE(shaker.is_shaking());
}

TEST_F(CameraShakerTest, NonsenseValuesNeitherMoveNorBreakAnything) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    shaker.shake_once(nan, 1, 0.1f, 0.1f);
    shaker.shake_once(10, -1, nan, -5);
    shaker.shake_once(std::numeric_limits<float>::infinity(), 1, 0.1f, 0.1f);
    record(0.3);
    // A single NaN or infinity added to the position would stay there for good, so such shakes
    // must not reach it.
    EXPECT_EQ(rig.local_position(), rest);
    for (std::size_t i = 0; i < CameraShaker::max_shakes + 5; ++i) shaker.shake_once(1, 1, 10, 10);
    EXPECT_EQ(shaker.shakes().size(), CameraShaker::max_shakes);
}

TEST_F(CameraShakerTest, IsTheWorldsShakeServiceWhileItExists) {
    EXPECT_EQ(world.services().shake, &shaker);
    CameraShaker& second = world.create("other").add<CameraShaker>();
    EXPECT_EQ(world.services().shake, &shaker);  // the first one stays
    world.destroy(rig);
    world.tick(frame);
    // The second shaker still exists but does not move up into the empty place.
    EXPECT_EQ(world.services().shake, nullptr);
    (void)second;
}

}  // namespace
}  // namespace engine
