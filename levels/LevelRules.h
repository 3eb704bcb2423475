#pragma once
#include "levels/LevelSpec.h"
#include "platform/storage/ContentErrors.h"

namespace game {

// The checks a level must pass beyond its fields' types: counts, bottles,
// lanes, places, music track and whether the level can be won at all.
// Every broken rule is reported; nothing is changed.
void check_level_rules(const LevelSpec& level, const MusicTracks& tracks, engine::ContentErrors& errors);

}  // namespace game
