/*
 * Moves the player's sound settings between the settings store and an AudioPreferences value.
 * Reading starts from the configured defaults and lets each usable stored key replace its default.
 * Writing compares first and sets only the keys whose meaning would change. Both directions tell
 * whether a key has the right type by reading it with two different fallbacks, and both leave the
 * volume keys alone when the configuration ignores stored volumes.
 */
#include "platform/services/AudioPreferences.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

namespace engine {
namespace {

// Reading a key of another type gives the fallback, so two different
// fallbacks tell whether the key holds that type.
bool holds_int(const SettingsStore& store, std::string_view key) {
    return store.get_int(key, 0) == store.get_int(key, 1);
}
bool holds_float(const SettingsStore& store, std::string_view key) {
    // A stored NaN fails this test too, because NaN is not equal to itself, so it is handled like
    // a key of another type.
    return store.get_float(key, 0) == store.get_float(key, 1);
}

std::string plain(float f) {
    std::ostringstream out;
    out << f;
    return out.str();
}

float stored_volume(const SettingsStore& store, std::string_view key, float fallback, Log* log) {
    if (!store.has_key(key)) return fallback;
    if (!holds_float(store, key)) {
        if (log) log->warning("Settings: " + std::string(key) + " is not a volume; using " + plain(fallback));
        return fallback;
    }
    const float stored = store.get_float(key);
    const float volume = clamp_volume(stored, fallback);
    // An out-of-range value is reported but still used in its clamped form: a stored 1.5 plays as
    // 1, not as the fallback.
    if (log && volume != stored)
        log->warning("Settings: " + std::string(key) + " " + plain(stored) + " is not a volume from 0 to 1; using " +
                     plain(volume));
    return volume;
}

bool stored_switch(const SettingsStore& store, std::string_view key, bool fallback, Log* log) {
    if (!store.has_key(key)) return fallback;
    if (!holds_int(store, key)) {
        if (log) log->warning("Settings: " + std::string(key) + " is not 1 or 0; using " + (fallback ? "on" : "off"));
        return fallback;
    }
    return store.get_int(key) != 0;
}

void store_volume(SettingsStore& store, std::string_view key, float volume) {
    if (!holds_float(store, key) || store.get_float(key) != volume) store.set_float(key, volume);
}

// Any non-zero value already reads as on; the key is rewritten only when its meaning changes.
void store_switch(SettingsStore& store, std::string_view key, bool on) {
    // A stored 5 stays 5 when the switch is on and becomes 0 when it is turned off.
    if (!holds_int(store, key) || (store.get_int(key) != 0) != on) store.set_int(key, on ? 1 : 0);
}

}  // namespace

float clamp_volume(float volume, float fallback) {
    // This test has to come first, since std::clamp would hand NaN straight back: every comparison
    // with it is false.
    if (std::isnan(volume)) return fallback;
    return std::clamp(volume, 0.0f, 1.0f);
}

AudioPreferences read_audio_preferences(const SettingsStore& store, const AudioConfig& config, Log* log) {
    const AudioPreferences& d = config.defaults;
    AudioPreferences p;
    // The defaults are clamped before they serve as fallbacks, so a bad configured volume cannot
    // come back through stored_volume; a NaN default becomes 1.
    p.music_volume = clamp_volume(d.music_volume, 1);
    p.effect_volume = clamp_volume(d.effect_volume, 1);
    if (!config.ignore_stored_volumes) {
        p.music_volume = stored_volume(store, music_volume_key, p.music_volume, log);
        p.effect_volume = stored_volume(store, effect_volume_key, p.effect_volume, log);
    }
    // The key texts end in "Mute", yet the stored value is not inverted: non-zero means the sound
    // is on.
    p.music_on = stored_switch(store, music_on_key, d.music_on, log);
    p.effects_on = stored_switch(store, effects_on_key, d.effects_on, log);
    return p;
}

void write_audio_preferences(SettingsStore& store, const AudioPreferences& prefs, const AudioConfig& config) {
    // Declared before the first set and alive until the function returns, so it spans all the sets
    // below.
    SettingsStore::Batch one_write(store);
    if (!config.ignore_stored_volumes) {
        store_volume(store, music_volume_key, prefs.music_volume);
        store_volume(store, effect_volume_key, prefs.effect_volume);
    }
    store_switch(store, music_on_key, prefs.music_on);
    store_switch(store, effects_on_key, prefs.effects_on);
}

}  // namespace engine
