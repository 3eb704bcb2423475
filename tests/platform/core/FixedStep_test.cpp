#include <gtest/gtest.h>

#include "Spy.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"

namespace engine::test {
namespace {

// Moves its object up by the step's scaled time, as a drifting formation does.
struct Mover : Behaviour {
    float speed = 6;
    int updates = 0;
    void update() override {
        ++updates;
        auto& o = game_object();
        o.set_world_position(o.world_position() + Vec3{0, speed * static_cast<float>(world().time().delta()), 0});
    }
};

struct CountingRenderer : FrameRenderer {
    int draws = 0;
    void render(World&) override { ++draws; }
};

struct FixedStep : ::testing::Test {
    World world;
    CountingRenderer renderer;
    Mover* mover = nullptr;
    Rigidbody2D* body = nullptr;
    GameObject* bottle = nullptr;

    void SetUp() override {
        world.set_renderer(&renderer);
        mover = &world.create("formation").add<Mover>();
        bottle = &world.create("bottle");
        body = &bottle->add<Rigidbody2D>(BodyType::Dynamic);
        bottle->add<BoxCollider2D>(Vec2{0.2f, 0.3f}, false);
        world.frame(frame);  // start-up
        body->set_velocity({0, 6});
        mover->updates = 0;
        renderer.draws = 0;
    }
    float formation_y() const { return mover->game_object().world_position().y; }
};

// A stalled frame: every part takes the same steps, so a body and a mover
// going by the step's time stay together, and the picture is drawn once.
TEST_F(FixedStep, StalledFrameStepsEveryPartAlikeAndDrawsOnce) {
    const float body_start = bottle->world_position().y, mover_start = formation_y();
    EXPECT_EQ(world.frame(0.2), 12);
    EXPECT_EQ(mover->updates, 12);
    EXPECT_EQ(renderer.draws, 1);
    EXPECT_NEAR(bottle->world_position().y - body_start, 0.2f * 6, 1e-3f);
    EXPECT_NEAR(formation_y() - mover_start, 0.2f * 6, 1e-3f);
    EXPECT_NEAR(world.time().time(), 13 * frame, 1e-9);
}

// Longer stalls catch up no more than the longest frame the clock counts;
// the rest is lost for every part, and owed to nobody afterwards.
TEST_F(FixedStep, CatchUpIsBoundedAndTheRestIsLost) {
    const double before = world.time().time();
    EXPECT_EQ(world.frame(3.0), World::max_catch_up_steps);
    EXPECT_NEAR(world.time().time() - before, Time::max_frame, 1e-9);
    EXPECT_EQ(world.frame(frame), 1);
}

// Frames shorter than a step add up; a frame a little short of a step (a
// screen slightly faster than 60 Hz) still takes one, without the game
// running ahead of the real clock over time.
TEST_F(FixedStep, ShortFramesAddUpToSteps) {
    struct Case {
        const char* name;
        double seconds;
        int frames;
        int steps;
    };
    for (const Case c : {Case{"120 Hz", 1.0 / 120, 120, 60}, Case{"61 Hz", 1.0 / 61, 61, 61},
                         Case{"30 Hz", 1.0 / 30, 30, 60}, Case{"an empty frame", 0, 10, 0}}) {
        SCOPED_TRACE(c.name);
        mover->updates = 0;
        renderer.draws = 0;
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) steps += world.frame(c.seconds);
        EXPECT_NEAR(steps, c.steps, 1);
        EXPECT_EQ(mover->updates, steps);
        EXPECT_EQ(renderer.draws, c.frames);  // once per shown frame, stepped or not
    }
}

// Paused, the steps go on (updates still run) but scaled time stands still:
// scaled waits, movers and bodies freeze while real waits come due.
TEST_F(FixedStep, PauseKeepsStepsButFreezesScaledTime) {
    int scaled = 0, real = 0;
    world.after(*mover, 0.1, [&] { ++scaled; });
    world.after(
        *mover, 0.1, [&] { ++real; }, TimeClock::Real);
    world.time().set_time_scale(0);
    const float body_start = bottle->world_position().y, mover_start = formation_y();
    world.frame(0.2);
    EXPECT_EQ(mover->updates, 12);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    EXPECT_FLOAT_EQ(bottle->world_position().y, body_start);
    EXPECT_FLOAT_EQ(formation_y(), mover_start);
    world.time().set_time_scale(1);
    world.frame(0.12);
    EXPECT_EQ(scaled, 1);
}

// Each step is bracketed by the caller's hooks, which a replay uses to hand
// in the input of that step and to stop at the journal's end.
TEST_F(FixedStep, HooksRunAroundEveryStep) {
    std::vector<std::string> order;
    world.frame(
        3 * frame,
        [&] {
            order.push_back("before " + std::to_string(mover->updates));
            return mover->updates < 2;  // the frame ends before its third step
        },
        [&] { order.push_back("after " + std::to_string(mover->updates)); });
    EXPECT_EQ(order, (std::vector<std::string>{"before 0", "after 1", "before 1", "after 2", "before 2"}));
    EXPECT_EQ(renderer.draws, 1);  // the picture of the last step taken
}

}  // namespace
}  // namespace engine::test
