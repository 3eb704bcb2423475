/*
 * Makes exceptions leave an update and a delayed call, and checks what the frame does with them
 * under two policies. By default the tick dies with a message naming the step and the object;
 * under LogOnce the error is logged a single time and the other behaviours get their steps.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Spy.h"
#include "platform/core/EventHook.h"

namespace engine::test {
namespace {

using Steps = std::vector<std::string>;

// A behaviour whose every update raises a hook that throws.
class Thrower : public Behaviour {
public:
    EventHook hook;
    void update() override { hook.invoke(); }
};

class FrameBoundary : public ::testing::Test {
protected:
    // The thrower already exists here, made by its member initializer, so it updates ahead of
    // "after". Its hook gets the throwing listener only once the start-up tick is over.
    FrameBoundary() {
        world.log().set_echo(false);
        world.create("after").add<Spy>(log, "after");
        world.tick(frame);
        log.clear();
        thrower.hook.add([] { throw std::runtime_error("no such panel"); });
    }
    std::size_t errors(const std::string& part) {
        std::size_t n = 0;
        for (const LogLine& line : world.log().lines())
            if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) ++n;
        return n;
    }

    Steps log;
    World world;
    // Needs world built first, so it must stay declared below it.
    Thrower& thrower = world.create("thrower").add<Thrower>();
};

TEST_F(FrameBoundary, AThrowInAHookStopsATestAtOnceNamingTheStepAndTheObject) {
    EXPECT_DEATH(world.tick(frame), "an exception left update of 'thrower': no such panel");
}

TEST_F(FrameBoundary, AReleaseGameLogsAThrowOnceAndTheFrameGoesOn) {
    world.log().set_programmer_error_policy(ProgrammerErrorPolicy::LogOnce);
    // An int carries no what() text, which brings out the fallback wording. The call falls due
    // within the three ticks.
    world.after(thrower, 0.01, [] { throw 7; });
    for (int i = 0; i < 3; ++i) world.tick(frame);
    EXPECT_EQ(errors("an exception left update of 'thrower': no such panel"), 1u);
    EXPECT_EQ(errors("an exception left a delayed call of 'thrower': an exception of no standard type"), 1u);
    // The behaviours after it still had every step of every frame.
    EXPECT_EQ(log, (Steps{"after:update", "after:late", "after:update", "after:late", "after:update", "after:late"}));
}

}  // namespace
}  // namespace engine::test
