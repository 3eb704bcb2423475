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

// Everything a level file says, checked and ready to build. The record's
// values keep the record's names; references to scene things are names,
// empty when the file gives none.
struct LevelSpec {
    std::string file;  // where it came from, for messages
    int number = 0;    // 1-based, in play order

    bool BottleSwitch = false;
    std::int32_t CoinsOnLevelComplete = 0;
    std::string combo1text, combo2text, combo3text;
    engine::Color comboPipecolorR = engine::Color::clear();
    engine::Color comboPipecolorG = engine::Color::clear();
    engine::Color comboPipecolorB = engine::Color::clear();
    std::int32_t _Combo1count = 0, _Combo2count = 0, _Combo3count = 0;
    std::int32_t _Combo1Score = 0, _Combo2Score = 0, _Combo3Score = 0;
    std::int32_t FakeComboScore = 0;
    std::string FakeComboname;
    std::string _Combo1, _Combo2, _Combo3, _FakeCombo;
    bool isMovableLevel = false;
    bool ShowTutorial = false;
    bool MysteryBottle = false;
    std::int32_t MysteryBottleCount = 2;
    std::string TutorialPaneltoShow;
    std::int32_t NoOfShootableBottles = 0;
    std::vector<std::string> Shootables_for_CURRENT_lvl;  // colour tags, in cycle order
    Activelanes activelanes{0};
    Hearts heart{0};
    FormationType formation{0};
    MusicType musictype{0};  // 0: no music list, a random track plays
    std::int32_t trackno = 0;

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
