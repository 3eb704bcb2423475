#include <gtest/gtest.h>

#include "Spy.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"

namespace engine::test {
namespace {

struct Owner : Behaviour {};

TEST(Timers, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    World world;
    auto& owner = world.create("o").add<Owner>();
    int scaled = 0, real = 0;
    world.after(owner, 0.5, [&] { ++scaled; });
    world.after(
        owner, 0.5, [&] { ++real; }, TimeClock::Real);
    world.time().set_time_scale(0);
    // Sixty frames are one real second, twice the wait. The real call still counts once, because a
    // timer does not repeat.
    for (int i = 0; i < 60; ++i) world.tick(frame);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    world.time().set_time_scale(1);
    // Thirty frames add up to just 0.5 seconds, where rounding could decide the result; the extra
    // frame puts the call clearly past due.
    for (int i = 0; i < 31; ++i) world.tick(frame);
    EXPECT_EQ(scaled, 1);
}

TEST(Timers, RunInDueOrderAndChainIntoRoutines) {
    World world;
    auto& owner = world.create("o").add<Owner>();
    std::vector<int> order;
    world.after(owner, 0.2, [&] { order.push_back(2); });
    // Registered second but due first. The call it adds from inside itself waits 0.2 from then, so
    // it runs at about 0.3, after the one due at 0.2.
    world.after(owner, 0.1, [&] {
        order.push_back(1);
        world.after(owner, 0.2, [&] { order.push_back(3); });
    });
    for (int i = 0; i < 30; ++i) world.tick(frame);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Timers, DroppedWithTheirOwnerAndRoutinesStopWhenTheOwnerLeavesPlay) {
    World world;
    auto& a = world.create("a");
    auto& owner_a = a.add<Owner>();
    auto& b = world.create("b");
    auto& owner_b = b.add<Owner>();
    int delayed = 0, routine = 0, destroyed_owner = 0;
    world.after(owner_a, 0.1, [&] { ++delayed; });
    world.after(
        owner_a, 0.1, [&] { ++routine; }, TimeClock::Scaled, CallKind::Routine);
    world.after(owner_b, 0.1, [&] { ++destroyed_owner; });
    // Deactivating the owner stops its routine but not its plain delayed call; destroying the
    // other owner drops a plain call too.
    a.set_active(false);
    world.destroy(b);
    for (int i = 0; i < 10; ++i) world.tick(frame);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(routine, 0);
    EXPECT_EQ(destroyed_owner, 0);
}

// A stall: one frame as long as the longest the game allows. The waits due
// inside it run in the order they fell due, a call whose owner went (or whose
// routine's object left play) earlier in the same run is dropped, and
// physics catches up the whole frame, as far as a mover going by the
// frame's time.
TEST(Timers, OneLongFrameRunsDueCallsInOrderDropsGoneOwnersAndPhysicsKeepsUp) {
    World world;
    auto& a = world.create("a").add<Owner>();
    auto& b = world.create("b").add<Owner>();
    auto& c = world.create("c").add<Owner>();
    auto& d = world.create("d").add<Owner>();
    GameObject& bottle = world.create("bottle");
    auto& body = bottle.add<Rigidbody2D>(BodyType::Dynamic);
    bottle.add<BoxCollider2D>(Vec2{0.2f, 0.3f}, false);
    world.tick(frame);
    body.set_velocity({0, 6});  // 0.1 units a physics step
    const float start_y = bottle.world_position().y;

    std::vector<std::string> order;
    world.after(a, 0.20, [&] { order.push_back("a 0.20"); });
    world.after(b, 0.15, [&] { order.push_back("b 0.15"); });
    world.after(a, 0.05, [&] {
        order.push_back("a 0.05");
        world.destroy(b.game_object());
        world.destroy(c);
        d.game_object().set_active(false);
    });
    world.after(c, 0.12, [&] { order.push_back("c 0.12"); });
    world.after(
        d, 0.08, [&] { order.push_back("d 0.08"); }, TimeClock::Scaled, CallKind::Routine);
    world.after(a, 0.10, [&] { order.push_back("a 0.10"); });
    world.tick(Time::max_frame);
    EXPECT_EQ(order, (std::vector<std::string>{"a 0.05", "a 0.10", "a 0.20"}));
    EXPECT_NEAR(bottle.world_position().y - start_y, 6 * Time::max_frame, 1e-3f);

    // A stall longer than the clock counts: bodies and the clock agree on
    // the shorter frame.
    const float before = bottle.world_position().y;
    const double clock_before = world.time().time();
    world.tick(1.0);
    const double counted = world.time().time() - clock_before;
    EXPECT_DOUBLE_EQ(counted, Time::max_frame);
    EXPECT_NEAR(bottle.world_position().y - before, 6 * counted, 1e-3f);
}

// Cancelled by a call of an earlier frame, or by one that fell due just
// before it in the same frame, a delayed call never runs.
TEST(Timers, CancelledCallNeverRuns) {
    struct Case {
        const char* name;
        double cancel_at, call_at;
    };
    for (const Case c : {Case{"earlier frame", 0.01, 0.05}, Case{"same frame", 0.02, 0.021}}) {
        SCOPED_TRACE(c.name);
        World world;
        auto& owner = world.create("o").add<Owner>();
        int runs = 0;
        TimerId id = world.after(owner, c.call_at, [&] { ++runs; });
        world.after(owner, c.cancel_at, [&] { world.scheduler().cancel(id); });
        for (int i = 0; i < 10; ++i) world.tick(frame);
        EXPECT_EQ(runs, 0);
    }
}

TEST(TimeTest, ScaledAndUnscaledClocks) {
    Time t;
    t.set_time_scale(0.5);
    t.begin_frame(0.1);
    EXPECT_DOUBLE_EQ(t.delta(), 0.05);
    EXPECT_DOUBLE_EQ(t.unscaled_delta(), 0.1);
    t.begin_frame(10);  // a stall counts as one long frame at most
    EXPECT_DOUBLE_EQ(t.unscaled_delta(), Time::max_frame);
}

// Input reported between frames becomes visible only at advance, which also moves each touch to
// its next phase. An ended touch stays for one frame and is gone after the next advance.
TEST(InputTest, TouchPhasesAcrossFramesAndAQuickTap) {
    Input in;
    in.press(0, {10, 20});
    in.advance();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    in.advance();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.move(0, {11, 20});
    in.advance();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    in.release(0, {11, 20});
    in.advance();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    in.advance();
    EXPECT_EQ(in.touch_count(), 0);

    // Press and release arrive before a single advance. The release is held back a frame so that
    // the tap shows both Began and Ended. The argument of touch is a position in the list, not the
    // pointer's id, which is 1 here.
    in.press(1, {5, 5});
    in.release(1, {5, 5});
    in.advance();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    in.advance();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}

TEST(InputTest, DisplayEventsAreFlippedToBottomLeftOrigin) {
    Input in;
    in.set_screen_height(100);
    InputEvents ev;
    ev.pointers.push_back({PointerEvent::Kind::Down, 0, 10, 30});
    ev.back_pressed = true;
    in.queue(ev);
    in.advance();
    // The display counts y from the top: 100 - 30 = 70.
    EXPECT_EQ(in.touch(0).position, (Vec2{10, 70}));
    EXPECT_TRUE(in.back_pressed());
    // The back press lasts for one frame.
    in.advance();
    EXPECT_FALSE(in.back_pressed());
}

}  // namespace
}  // namespace engine::test
