#pragma once
#include <string_view>

#include "platform/log/Log.h"
#include "platform/services/SilentAudio.h"
#include "platform/services/SoundLibrary.h"

namespace engine::testing {

// Three short tunes and two effects of known lengths, and a small folder.
inline constexpr std::string_view test_sounds = R"({
  "calm":   {"step": 0.25, "tracks": [{"wave": "triangle", "notes": "C4 - E4 -"}]},
  "busy":   {"step": 0.25, "tracks": [{"wave": "square", "notes": "A4 C5 E5 C5"}]},
  "finale": {"step": 0.5,  "tracks": [{"wave": "square", "notes": "G4 C5"}]},
  "pop":    {"wave": "square", "freq": 880, "seconds": 0.1},
  "long":   {"wave": "triangle", "freq": 220, "seconds": 3},
  "Jingles/one": {"wave": "square", "freq": 440, "seconds": 0.2},
  "Jingles/two": {"wave": "square", "freq": 660, "seconds": 0.2}
})";

inline SoundLibrary test_library(Log& log) {
    return SoundLibrary::from_json(test_sounds, "test sounds", log);
}

// A silent service on the test sounds with no settings store.
inline AudioSetup test_setup(Log& log) {
    AudioSetup setup;
    setup.sounds = test_library(log);
    return setup;
}

}  // namespace engine::testing
