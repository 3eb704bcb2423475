#pragma once
#include <string_view>

#include "platform/services/Vibration.h"

namespace engine {

class Log;
class SettingsStore;

// The player's vibration switch in the settings store: an integer, 1 on and
// 0 off (any other non-zero value also reads as on); on when absent.
inline constexpr std::string_view vibration_on_key = "Vibration";

// The switch as stored. A key of another type reads as on, with a warning
// when there is a `log`.
bool read_vibration_on(const SettingsStore& store, Log* log = nullptr);
void write_vibration_on(SettingsStore& store, bool on);

// Passes buzzes on to the device only while the player's switch is on; the
// switch is read at each buzz, so a change in the options counts at once.
class SwitchedVibration final : public Vibration {
public:
    // Both must outlive it.
    SwitchedVibration(Vibration& device, const SettingsStore& settings) : device_(&device), settings_(&settings) {}
    void vibrate() override;

private:
    Vibration* device_;
    const SettingsStore* settings_;
};

}  // namespace engine
