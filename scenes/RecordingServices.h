#pragma once
#include <filesystem>

#include "platform/core/World.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/RecordingVibration.h"
#include "platform/services/SilentAudio.h"
#include "platform/services/SoundLibrary.h"
#include "platform/storage/Clock.h"
#include "platform/storage/SettingsStore.h"

namespace game {

// The services of a headless game that tests and benchmarks look into: the
// settings in memory, a clock that stands still, silent sound that records
// what it would play (with the game's own sounds), vibration that counts and
// analytics kept in memory. Must outlive the world's scenes.
struct RecordingServices {
    explicit RecordingServices(engine::Log& log)
        : settings(engine::SettingsStore::in_memory(log)), audio(setup(log), log) {}

    // Hands them to `world` (the data folder stays the world's).
    void install(engine::World& world) {
        engine::Services& s = world.services();
        s.settings = &settings;
        s.clock = &clock;
        s.audio = &audio;
        s.vibration = &vibration;
        s.analytics = &analytics;
    }

    engine::SettingsStore settings;
    engine::FixedClock clock;
    engine::SilentAudio audio;
    engine::RecordingVibration vibration;
    engine::LocalAnalytics analytics{clock};

    static constexpr const char* stand_in_tunes = R"({
      "MenuMusic": {"step": 0.1, "tracks": [{"wave": "square", "volume": 0.2, "notes": "C5 E5 G5 -"}]},
      "GameMusic": {"step": 0.1, "tracks": [{"wave": "square", "volume": 0.2, "notes": "A4 C5 E5 -"}]},
      "LevelCompleteMusic": {"step": 0.1, "tracks": [{"wave": "square", "volume": 0.2, "notes": "F4 A4 C5 -"}]},
      "LevelCompleteSFX": {"step": 0.1, "tracks": [{"wave": "square", "volume": 0.2, "notes": "C5 E5 G5 C6 - - - - - - - - - - - - - - - - - - - - -"}]},
      "easy_1": {"step": 0.1, "tracks": [{"wave": "square", "volume": 0.2, "notes": "C5 D5 E5 -"}]},
      "easy_2": {"step": 0.1, "tracks": [{"wave": "square", "volume": 0.2, "notes": "F4 G4 A4 -"}]}
    })";

private:
    static engine::AudioSetup setup(engine::Log& log) {
        engine::AudioSetup s;
        s.sounds = engine::SoundLibrary::load(
            std::filesystem::path(BL_SOURCE_DIR) / "assets" / engine::SoundLibrary::file_in_assets, log);
        // The tunes stand in short: a test hears which tune plays, not half a
        // minute of it made anew for every scene.
        s.sounds.merge(engine::SoundLibrary::from_json(stand_in_tunes, "stand-in tunes", log));
        return s;
    }
};

}  // namespace game
