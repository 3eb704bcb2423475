/*
 * Checks both outcomes of a failed expect(): death with a message naming the place, and, under
 * LogOnce, a false result with one error line for each calling place.
 */
#include "platform/log/ProgrammerError.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/log/Log.h"

namespace engine {
namespace {

bool check_twice_from_one_place(Log& log) {
    bool held = true;
    // The call stands left of && so that it runs on both passes, even once held is false. Both
    // failures come from one source line and count as one place.
    for (int i = 0; i < 2; ++i) held = expect(false, log, "the scene has no controller") && held;
    return held;
}

TEST(ProgrammerError, StopsAtOnceNamingThePlaceInTestBuilds) {
    EXPECT_EQ(programmer_error_policy(), ProgrammerErrorPolicy::Stop);
    Log log;
    log.set_echo(false);
    EXPECT_TRUE(expect(true, log, "never said"));
    EXPECT_DEATH(expect(false, log, "the scene has no controller"),
                 "Programmer error at tests/platform/log/ProgrammerError_test.cpp:[0-9]+: the scene has no controller");
}

TEST(ProgrammerError, AReleaseGameLogsEachPlaceOnceAndCarriesOn) {
    Log log;
    log.set_echo(false);
    log.set_programmer_error_policy(ProgrammerErrorPolicy::LogOnce);
    EXPECT_FALSE(check_twice_from_one_place(log));
    EXPECT_FALSE(expect(false, log, "a second hook"));
    // Three failures from two places leave two lines.
    EXPECT_EQ(log.count_prefix(LogLevel::Error, "Programmer error at tests/platform/log/ProgrammerError_test.cpp:"),
              2u);
    EXPECT_NE(log.lines().front().text.find(": the scene has no controller"), std::string::npos);
}

}  // namespace
}  // namespace engine
