/*
 * Checks how long, in real seconds, a World says it can wait before its next timed call. Calls on
 * the scaled clock are converted through the time scale, and the nearest call on either clock
 * wins. The result is an optional, empty when nothing can come due.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace engine {
namespace {

class Owner : public Behaviour {};

TEST(SchedulerNextDue, CountsRealTimeToTheNearestCallOnEitherClock) {
    World world;
    Owner& owner = world.create("Owner").add<Owner>();
    EXPECT_FALSE(world.seconds_until_next_due());

    world.after(owner, 2.0, [] {});
    EXPECT_DOUBLE_EQ(*world.seconds_until_next_due(), 2.0);
    world.time().set_time_scale(0.5);  // scaled time runs at half speed: twice as long to wait
    EXPECT_DOUBLE_EQ(*world.seconds_until_next_due(), 4.0);
    world.time().set_time_scale(0);  // paused: the scaled call never comes due
    EXPECT_FALSE(world.seconds_until_next_due());

    world.after(
        owner, 3.0, [] {}, TimeClock::Real);
    EXPECT_DOUBLE_EQ(*world.seconds_until_next_due(), 3.0);
    auto run = [&](double seconds) {
        // Four ticks of a quarter second make one second of real time.
        for (int i = 0; i < static_cast<int>(seconds * 4); ++i) world.tick(0.25);
    };
    run(1.0);
    EXPECT_NEAR(*world.seconds_until_next_due(), 2.0, 1e-9);
    run(2.0);
    EXPECT_FALSE(world.seconds_until_next_due()) << "the real call ran; the scaled one waits for unpausing";
    world.time().set_time_scale(1);
    // No scaled time passed while paused, so the full 2 seconds remain.
    EXPECT_NEAR(*world.seconds_until_next_due(), 2.0, 1e-9);
}

}  // namespace
}  // namespace engine
