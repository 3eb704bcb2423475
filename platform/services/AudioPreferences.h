#pragma once
#include <string_view>

namespace engine {

class Log;
class SettingsStore;

// The player's sound settings: a volume (0..1) and an on/off switch for the
// music and for the sound effects.
struct AudioPreferences {
    float music_volume = 1;
    float effect_volume = 1;
    bool music_on = true;
    bool effects_on = true;

    float music_gain() const { return music_on ? music_volume : 0.0f; }
    float effect_gain() const { return effects_on ? effect_volume : 0.0f; }
    bool operator==(const AudioPreferences&) const = default;
};

// How the audio service is set up: the values used when the settings store
// has none, and whether to use the configured volumes even when the store
// has some (the on/off switches are still read).
struct AudioConfig {
    AudioPreferences defaults;
    bool ignore_stored_volumes = false;
};

// Where the settings store keeps them. The two switches are integers:
// 1 is on, 0 is off, and any other non-zero value also reads as on.
inline constexpr std::string_view music_volume_key = "BGMVol";
inline constexpr std::string_view effect_volume_key = "SFXVol";
inline constexpr std::string_view music_on_key = "BGMMute";
inline constexpr std::string_view effects_on_key = "SFXMute";

// The preferences in `store`, falling back to the configured ones for keys
// that are absent or hold something that is not a volume. A volume out of
// 0..1 is held to it; with `log`, a stored value that is held or ignored
// is reported as a warning.
AudioPreferences read_audio_preferences(const SettingsStore& store, const AudioConfig& config, Log* log = nullptr);

// Stores `prefs`, touching only keys whose value changes. With
// ignore_stored_volumes the stored volumes are left as they are.
void write_audio_preferences(SettingsStore& store, const AudioPreferences& prefs, const AudioConfig& config);

// A volume made safe: not-a-number gives `fallback`, others are held to 0..1.
float clamp_volume(float volume, float fallback);

}  // namespace engine
