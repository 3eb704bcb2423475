#pragma once
#include <string>
#include <vector>

#include "levels/LevelSpec.h"
#include "tools/levelcheck/LevelCheck.h"

namespace levelcheck {

// What level `index` shows the player for the first time: a lane count, a
// bottle colour or count, the wildcard, a heart mode, a formation, drift
// (or faster drift), switch buttons, the mystery bottle, a tutorial, more
// combos than before.
std::vector<std::string> new_in_level(const std::vector<game::LevelSpec>& levels, std::size_t index);

// The level table of docs/levels.md, one row a level.
std::string level_table(const std::vector<game::LevelSpec>& levels, const std::vector<LevelVerdict>& verdicts);

// `page` with the text between its level-table markers replaced by `table`;
// empty when the page has no markers.
std::string page_with_table(const std::string& page, const std::string& table);

}  // namespace levelcheck
