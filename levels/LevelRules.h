#pragma once
#include "levels/LevelErrors.h"
#include "levels/LevelSpec.h"

namespace game {

// The checks a level must pass beyond its fields' types: counts, bottles,
// lanes, places, music track and whether the level can be won at all.
// Every broken rule is reported; nothing is changed.
void check_level_rules(const LevelSpec& level, const MusicTracks& tracks, LevelErrors& errors);

}  // namespace game
