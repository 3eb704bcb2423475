#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "progress/SaveData.h"

namespace game {

// What the game around a loaded record can hold.
struct SaveDataBounds {
    // Levels in the game; -1 when not known (no level loader in the scene).
    int levels = -1;
    // Characters in the game; 0 when not known.
    int characters = 0;
};

// The most entries either list keeps: far beyond any game's levels and
// characters, and small enough that the saved record stays well inside what
// the save reader takes.
inline constexpr std::int32_t max_list_entries_kept = 1 << 20;

// Sets right, in place, what a save written elsewhere (or damaged on disk)
// may hold that would make later steps read past a list, overflow a sum or
// write a save the game cannot read back: a negative Levelunlocked or one
// beyond the game's levels, fewer or more ratings than completed levels,
// ratings outside 0 to 3, an ownership list longer than any game needs, a
// selected character that does not exist. Returns one line per kind of repair, each beginning "Save data:".
// A repaired record, saved and read again, is the same record.
std::vector<std::string> repair_save_data(SaveData& data, const SaveDataBounds& bounds);

}  // namespace game
