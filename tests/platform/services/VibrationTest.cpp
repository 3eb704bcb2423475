/*
 * Drives the vibration services through their shared Vibration interface and checks the traces
 * they leave: lines in a Log, a recorder's count and the durations given to a buzz callback. In
 * the second test a call must first pass the stored setting before it reaches the log or the
 * callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/DesktopVibration.h"
#include "platform/services/RecordingVibration.h"
#include "platform/services/SwitchedVibration.h"
#include "platform/storage/SettingsStore.h"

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
    EXPECT_EQ(log.count_prefix(LogLevel::Info, "vibrate"), 2u);
    EXPECT_EQ(recorder.count(), 2);
}

// The window's controllers and a page's vibration hang on the buzz, which
// comes only while the player's switch is on.
TEST(VibrationTest, TheDesktopBuzzesItsDevicesBehindTheSwitch) {
    Log log;
    log.set_echo(false);
    std::vector<int> buzzes;
    DesktopVibration desktop(log, [&](int ms) { buzzes.push_back(ms); });
    SettingsStore settings = SettingsStore::in_memory(log);
    // The store is still empty at the first call, so an unset switch counts as on. Later writes to
    // the same store take effect without rebuilding this object.
    SwitchedVibration switched(desktop, settings);
    switched.vibrate();
    write_vibration_on(settings, false);
    switched.vibrate();
    write_vibration_on(settings, true);
    switched.vibrate();
    EXPECT_EQ(buzzes, (std::vector<int>{DesktopVibration::buzz_milliseconds, DesktopVibration::buzz_milliseconds}));
    EXPECT_EQ(log.count("vibrate"), 2u);
}

}  // namespace
}  // namespace engine
