/*
 * Calls the desktop and the recording vibration through their shared interface and checks that one
 * logs a line per call and the other counts the calls.
 */
#include <gtest/gtest.h>

#include "platform/services/DesktopVibration.h"
#include "platform/services/RecordingVibration.h"

namespace engine {
namespace {

TEST(VibrationTest, TheDesktopOnlyWritesALineAndTheRecorderCounts) {
    Log log;
    log.set_echo(false);
    DesktopVibration desktop(log);
    RecordingVibration recorder;
    for (Vibration* v : {static_cast<Vibration*>(&desktop), static_cast<Vibration*>(&recorder)}) {
        v->vibrate();
        v->vibrate();
    }
    EXPECT_EQ(log.count("vibrate"), 2u);
    // Equal to the total above, so both lines are at Info level.
    EXPECT_EQ(log.count_prefix(LogLevel::Info, "vibrate"), 2u);
    EXPECT_EQ(recorder.count(), 2);
}

}  // namespace
}  // namespace engine
