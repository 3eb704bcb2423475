#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/SoundRecipe.h"

namespace engine {

// Reads the sound recipes file: one JSON object whose keys are clip names
// (a name "Folder/name" puts the clip in a folder, e.g. "Playlist/") and
// whose values are recipes, kept in the file's order.
//
// A sound effect:
//   "hit": {"wave": "square", "freq": [740, 1480], "seconds": 0.1,
//           "volume": 0.35, "duty": 0.25, "attack": 0.002, "decay": 0.05,
//           "release": 0.02, "arpeggio": [0, 12], "arpeggio_step": 0.03,
//           "seed": 7}
//   wave is "square", "triangle" or "noise" (noise: "freq" is how often a
//   new random level is drawn); freq is one number or [start, end]. Only
//   wave, freq and seconds are required.
//
// A tune (loops cleanly; its length is a whole number of steps):
//   "GameMusic": {"step": 0.11, "volume": 1, "tracks": [
//       {"wave": "square", "volume": 0.2, "duty": 0.25, "decay": 0.3,
//        "notes": "A4 C5 E5 - | . . G#4 -"}]}
//   A note is a letter A to G, an optional # or b and an octave 0 to 8;
//   "-" holds the note before for one more step, "." is a one-step rest and
//   "|" (a bar line) is ignored. Tracks take the fields of a sound effect's
//   voice (wave, volume, duty, attack, decay, release, seed).
//
// Unknown fields and out-of-range values are errors naming the source, the
// sound and the field; a sound with an error is left out, the others load.
struct SoundRecipeList {
    std::vector<NamedRecipe> recipes;
    std::vector<std::string> errors;
};

SoundRecipeList read_sound_recipes(std::string_view json_text, std::string_view source);

// The pitch of a note name such as "A4" (440 Hz), "C#5" or "Bb3"; 0 when the
// name is not a note.
double note_frequency(std::string_view name);

}  // namespace engine
