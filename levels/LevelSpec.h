#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelDatacontainer.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace game {

// One target bottle of a level, as its file places it.
struct TargetSpec {
    std::string colour;       // "Red", "Green", "Blue" or "wildcard"; also its tag
    std::optional<int> lane;  // 1..7 when the file places it by lane
    engine::Vec2 position;    // in the level's formation; x is the lane's when placed by lane
};

// Everything a level file says, checked and ready to build: the record's
// values as they are, references to scene things as names (empty when the
// file gives none), and the places of the targets.
struct LevelSpec : LevelValues {
    std::string file;  // where it came from, for messages
    int number = 0;    // 1-based, in play order

#define BL_DECLARE_SCENE_NAME(name) std::string name;
    BL_LEVEL_SCENE_TEXTS(BL_DECLARE_SCENE_NAME)
    BL_LEVEL_SCENE_OBJECTS(BL_DECLARE_SCENE_NAME)
#undef BL_DECLARE_SCENE_NAME
    std::vector<std::string> Shootables_for_CURRENT_lvl;  // colour tags, in cycle order

    // The moving formation: where its origin drifts to, and how fast.
    engine::Vec2 targetpos;
    float speed = 0;

    std::vector<TargetSpec> targets;
};

// The level music lists: how many tracks each music type offers, so a
// level's track number can be checked.
struct MusicTracks {
    std::vector<std::string> Easy, Medium, Intense, Random;

    // The list `type` selects; null for a value without a list.
    const std::vector<std::string>* list(MusicType type) const {
        switch (type) {
            case MusicType::Easy:
                return &Easy;
            case MusicType::Medium:
                return &Medium;
            case MusicType::Intense:
                return &Intense;
        }
        return nullptr;
    }
};

}  // namespace game
