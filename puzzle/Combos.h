#pragma once
#include <string_view>

#include "levels/LevelNames.h"

namespace game {

// The combo a colour tag counts towards: 1 red, 2 green, 3 blue; 0 for any
// other tag (a wildcard, a bomb, none).
constexpr int combo_of(std::string_view tag) {
    for (int i = 0; i < 3; ++i)
        if (level_names::colours[i] == tag) return i + 1;
    return 0;
}

}  // namespace game
