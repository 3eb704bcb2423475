#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "levels/BottleTemplate.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"

namespace engine {
class UiText;
}

namespace game {

// Which lanes a level opens. No value is 0: a level left at 0 changes none.
enum class Activelanes : std::int32_t { one = 1, Two = 2, three = 3, four = 4, Five = 5, Seven = 6 };

enum class Hearts : std::int32_t { No_hearts = 1, two_hearts = 2, cant_use_hearts = 3 };

enum class FormationType : std::int32_t {
    Combo1Formation = 1,
    Combo1_Combo2formation = 2,
    Combo1_2_3_formation = 3,
    FakeFormation = 4,
    StarMode = 5,
};

enum class MusicType : std::int32_t { Easy = 1, Medium = 2, Intense = 3 };

// The settings of one level, on its level object. Plain values set by the
// level designer (loaded from the level files); nothing changes them in play.
// Combo 1 is red, combo 2 green, combo 3 blue.
class LevelDatacontainer : public engine::Behaviour {
public:
    bool BottleSwitch = false;
    std::int32_t CoinsOnLevelComplete = 0;
    engine::Ref<engine::UiText> combo1text, combo2text, combo3text;
    engine::Color comboPipecolorR = engine::Color::clear();
    engine::Color comboPipecolorG = engine::Color::clear();
    engine::Color comboPipecolorB = engine::Color::clear();
    std::int32_t _Combo1count = 0, _Combo2count = 0, _Combo3count = 0;
    std::int32_t _Combo1Score = 0, _Combo2Score = 0, _Combo3Score = 0;
    std::int32_t FakeComboScore = 0;
    std::string FakeComboname;
    engine::ObjectHandle _Combo1, _Combo2, _Combo3, _FakeCombo;
    bool isMovableLevel = false;
    bool ShowTutorial = false;
    bool MysteryBottle = false;
    std::int32_t MysteryBottleCount = 2;
    engine::ObjectHandle TutorialPaneltoShow;
    std::int32_t NoOfShootableBottles = 0;
    std::vector<BottleTemplate> Shootables_for_CURRENT_lvl;
    Activelanes activelanes{0};
    Hearts heart{0};
    FormationType formation{0};
    MusicType musictype{0};
    std::int32_t trackno = 0;
};

}  // namespace game
