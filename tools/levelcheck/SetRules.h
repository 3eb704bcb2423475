#pragma once
#include <string>
#include <vector>

#include "levels/LevelSpec.h"

namespace levelcheck {

// What the checker measured of one level that the rules of the whole set
// look at.
struct LevelMeasure {
    double seconds = 0;     // of the line it was won by
    double difficulty = 0;  // the checker's estimate
};

// The levels come in groups of ten (1 to 10, 11 to 20, ...).
inline constexpr int group_size = 10;
// From this level on a level takes at least `long_level_seconds` to win.
inline constexpr int first_long_level = 21;
inline constexpr double long_level_seconds = 20;
inline constexpr double set_seconds = 20 * 60;  // the whole set, at the least

// The rules a set of levels keeps, as one problem per level breaking one
// (empty: none):
// - from level 21 on each level takes at least 20 s of play;
// - the whole set at least 20 minutes, each group longer than the one
//   before it (a problem of the group's last level);
// - from level 21 on the difficulty rises within each group but for one
//   rest at most (a level easier than the one before it), which has three
//   lanes or more and is followed by a level harder than the one before
//   the rest. Levels 1 to 20 teach one thing each in the order they need
//   it, and their difficulty follows that order.
std::vector<std::string> set_problems(const std::vector<game::LevelSpec>& levels,
                                      const std::vector<LevelMeasure>& measures);

}  // namespace levelcheck
