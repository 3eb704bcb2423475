/*
 * Starts a ClickzinController on a Java bridge and checks which tracker calls reach Java, in what
 * order, and what is logged when a step fails. The full sequence is getInstance, init,
 * setCustomerId and startTracking, after the activity has been obtained. The failure cases cover a
 * step that throws, a class path without the tracker, a JVM that cannot be loaded and a bridge
 * with no Java at all. In each of them the sequence ends at the failing step with a warning that
 * names it and gives the reason in brackets.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/services/JvmBridge.h"
#include "services/ClickzinController.h"
#include "tests/services/jvm/JvmFixture.h"

namespace game::test {
namespace {

// The controller started through the real JNI path, in a JVM of this
// process, on the tests' own tracker class.
class ClickzinJvm : public JvmFixture {
protected:
    void start(engine::JavaBridge& java) {
        world.log().set_echo(false);
        world.services().java = &java;
        // The component is added first and given its texts afterwards; the sequence runs in the
        // tick, so it sees both texts.
        auto& tracker = world.create("ClickzinController").add<ClickzinController>();
        tracker.app_code = "BTLN";
        tracker.customer_id = "BTLN00000000001";
        world.tick(1.0 / 60);
    }
    engine::World world;
};

TEST_F(ClickzinJvm, StartsTheTrackerInOrderWithTheAccountTexts) {
    engine::JvmBridge java({libjvm(), {activity_jar(), tracker_jar()}});
    start(java);
    EXPECT_EQ(calls(), (std::vector<std::string>{"getInstance", "init android.app.Activity BTLN null",
                                                 "setCustomerId BTLN00000000001", "startTracking"}));
    EXPECT_TRUE(world.log().contains("ClickzinTracker Androidtion is to be called"));
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Warning, "ClickzinTracker"), 0u);
}

// A step that throws ends the sequence there: nothing after it is called,
// and nothing is retried. The tracker reads which step to fail when the JVM
// starts, so each case runs in a process of its own.
struct FailingStep {
    const char* step;
    std::size_t calls;  // those made, the failing one included
};

// GoogleTest finds this by its name and argument type, and prints the step instead of the raw
// bytes of the struct.
void PrintTo(const FailingStep& s, std::ostream* os) {
    *os << s.step;
}

class ClickzinFailingStep : public ClickzinJvm, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(ClickzinFailingStep, EndsTheSequence) {
    const std::vector<std::string> all = {"getInstance", "init android.app.Activity BTLN null",
                                          "setCustomerId BTLN00000000001", "startTracking"};
    ::setenv("CLICKZIN_FAIL", GetParam().step, 1);
    // Made only after the variable is set, so that the JVM has it from its start.
    engine::JvmBridge java({libjvm(), {activity_jar(), tracker_jar()}});
    start(java);
    // The expected list is the full sequence cut after the failing call: for setCustomerId, with
    // 3, it is getInstance, init and setCustomerId, without startTracking.
    EXPECT_EQ(calls(), std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(GetParam().calls)));
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Warning,
                                       std::string("ClickzinTracker not started: ") + GetParam().step + " failed ("),
              1u);
    // A second frame gives the controller an opportunity to try again, and the number of calls
    // must stay the same.
    world.tick(1.0 / 60);
    EXPECT_EQ(calls().size(), GetParam().calls) << "nothing is retried";
}

// The last argument names each case after its step, so a failure reads as init rather than as an
// index.
INSTANTIATE_TEST_SUITE_P(Steps, ClickzinFailingStep,
                         ::testing::Values(FailingStep{"getInstance", 1}, FailingStep{"init", 2},
                                           FailingStep{"setCustomerId", 3}, FailingStep{"startTracking", 4}),
                         [](const auto& info) { return std::string(info.param.step); });

TEST_F(ClickzinJvm, WithoutTheSdkTheSequenceStopsAtGetInstance) {
    // The tracker's jar is left off the class path, so the class cannot be found and the first
    // step already fails.
    engine::JvmBridge java({libjvm(), {activity_jar()}});
    start(java);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(
        world.log().count_prefix(engine::LogLevel::Warning,
                                 "ClickzinTracker not started: getInstance failed (java.lang.NoClassDefFoundError"),
        1u);
}

TEST_F(ClickzinJvm, WithNoJvmTheFailureIsLoggedAndNothingRuns) {
    struct Case {
        const char* name;
        engine::JvmSetup setup;
    };
    // Neither path gives a JVM: the first is a full path into a folder named "no" under the test's
    // own, the second a bare file name.
    const Case cases[] = {
        {"missing library", {dir / "no" / "libjvm.so", {tracker_jar()}}},
        {"relative path", {"libjvm.so", {tracker_jar()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::JvmBridge java(c.setup);
        // Each case has a world of its own, so the count of one warning is not mixed with the
        // other case's log.
        engine::World w;
        w.log().set_echo(false);
        w.services().java = &java;
        auto& tracker = w.create("ClickzinController").add<ClickzinController>();
        tracker.app_code = "BTLN";
        tracker.customer_id = "BTLN00000000001";
        w.tick(1.0 / 60);
        EXPECT_FALSE(java.running());
        EXPECT_TRUE(w.log().contains("ClickzinTracker Androidtion is to be called"));
        // The activity is needed before getInstance, so without a JVM the warning names the
        // activity and no tracker step.
        EXPECT_EQ(w.log().count_prefix(engine::LogLevel::Warning, "ClickzinTracker not started: the activity failed"),
                  1u);
        EXPECT_TRUE(calls().empty());
    }
}

TEST_F(ClickzinJvm, TheDesktopWithoutJavaSaysSoPlainly) {
    // The text given to the bridge comes back as the reason in the controller's warning.
    engine::NoJavaBridge java("there is no Java runtime: the deployment starts no JVM");
    start(java);
    EXPECT_TRUE(world.log().contains(
        "ClickzinTracker not started: the activity failed (there is no Java runtime: the deployment starts no JVM)"));
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace game::test
