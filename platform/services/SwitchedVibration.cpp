/*
 * Keeps the vibration switch in the settings store and asks for it before each buzz reaches the
 * device, so no copy of it is held here.
 */
#include "platform/services/SwitchedVibration.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

namespace engine {

namespace {

// Reading another type gives the fallback, so two fallbacks tell.
bool holds_int(const SettingsStore& store) {
    return store.get_int(vibration_on_key, 0) == store.get_int(vibration_on_key, 1);
}

}  // namespace

bool read_vibration_on(const SettingsStore& store, Log* log) {
    if (!store.has_key(vibration_on_key)) return true;
    if (!holds_int(store)) {
        if (log) log->warning("Settings: " + std::string(vibration_on_key) + " is not 1 or 0; using on");
        return true;
    }
    return store.get_int(vibration_on_key) != 0;
}

void write_vibration_on(SettingsStore& store, bool on) {
    // A missing or wrongly typed key is written whatever the switch; a stored 5 stays 5 when on is
    // asked for, as it already reads as on.
    if (!holds_int(store) || (store.get_int(vibration_on_key) != 0) != on) store.set_int(vibration_on_key, on ? 1 : 0);
}

void SwitchedVibration::vibrate() {
    if (read_vibration_on(*settings_)) device_->vibrate();
}

}  // namespace engine
