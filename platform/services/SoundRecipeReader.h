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
// A tune (loops cleanly; its length is a whole number of steps, at most
// 60 seconds):
//   "GameMusic": {"step": 0.11, "volume": 1,
//     "patterns": {"riff": "A4 C5 E5 - | . . G#4 -", "beat": "C2 . C8 ."},
//     "tracks": [
//       {"wave": "square", "volume": 0.2, "duty": 0.25, "decay": 0.3,
//        "vibrato": 0.15, "vibrato_rate": 5, "notes": "@riff @riff+5 E5 - - -"},
//       {"wave": "triangle", "slide": 24, "slide_time": 0.04, "notes": "@beat*4"}]}
//   A note is a letter A to G, an optional # or b and an octave 0 to 8;
//   "-" holds the note before for one more step, "." is a one-step rest and
//   "|" (a bar line) is ignored. "@name" plays the pattern of that name in
//   place; "@name+5" or "@name-12" plays it moved up or down in semitones,
//   "@name*4" plays it 4 times (both together: "@name-7*2"). Patterns may
//   call patterns. Tracks take the fields of a sound effect's voice (wave,
//   volume, duty, attack, decay, release, seed), and also "slide" (each note
//   starts that many semitones off and glides onto its pitch over
//   "slide_time" seconds) and "vibrato" (semitones of wobble either way,
//   "vibrato_rate" times a second).
//
// Unknown fields and out-of-range values are errors read as every content
// file's are (ContentFieldReader): "<source>: sound "<name>": <field's
// path>: <what was wanted>", e.g. `sounds.json: sound "hit": tracks[0].notes:
// "H4" at step 2 is not a note, - or .`. A sound with an error is left out,
// the others load.
struct SoundRecipeList {
    std::vector<NamedRecipe> recipes;
    std::vector<std::string> errors;
};

SoundRecipeList read_sound_recipes(std::string_view json_text, std::string_view source);

// The pitch of a note name such as "A4" (440 Hz), "C#5" or "Bb3"; 0 when the
// name is not a note.
double note_frequency(std::string_view name);

}  // namespace engine
