#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Color.h"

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

// What a level file's value of a field must be, beyond its kind.
enum class LevelFieldRule {
    optional,      // may be left out for its default
    required,      // the file must give it
    not_negative,  // a whole number of 0 or more
};

// The level record's plain values, each declared once: its kind, its name
// (the record's own, which the level files use too), its default and its
// rule. From this one list the level files are read (LevelFile), the level
// object gets its values (LevelBuilder), the rules are checked (LevelRules)
// and the guide's field tables are held to it (docs/levels.md). A new field
// is one line here and a row in the guide.
// Combo 1 is red, combo 2 green, combo 3 blue.
#define BL_LEVEL_VALUES(FIELD)                                                   \
    FIELD(bool, BottleSwitch, false, optional)                                   \
    FIELD(std::int32_t, CoinsOnLevelComplete, 0, not_negative)                   \
    FIELD(engine::Color, comboPipecolorR, engine::Color::clear(), optional)      \
    FIELD(engine::Color, comboPipecolorG, engine::Color::clear(), optional)      \
    FIELD(engine::Color, comboPipecolorB, engine::Color::clear(), optional)      \
    FIELD(std::int32_t, _Combo1count, 0, not_negative)                           \
    FIELD(std::int32_t, _Combo2count, 0, not_negative)                           \
    FIELD(std::int32_t, _Combo3count, 0, not_negative)                           \
    FIELD(std::int32_t, _Combo1Score, 0, not_negative)                           \
    FIELD(std::int32_t, _Combo2Score, 0, not_negative)                           \
    FIELD(std::int32_t, _Combo3Score, 0, not_negative)                           \
    FIELD(std::int32_t, FakeComboScore, 0, not_negative)                         \
    FIELD(std::string, FakeComboname, {}, optional)                              \
    FIELD(bool, isMovableLevel, false, optional)                                 \
    FIELD(bool, ShowTutorial, false, optional)                                   \
    FIELD(bool, MysteryBottle, false, optional)                                  \
    FIELD(std::int32_t, MysteryBottleCount, 2, not_negative)                     \
    FIELD(std::int32_t, NoOfShootableBottles, 0, optional) /* default: listed */ \
    FIELD(Activelanes, activelanes, Activelanes{0}, required)                    \
    FIELD(Hearts, heart, Hearts{0}, required)                                    \
    FIELD(FormationType, formation, FormationType{0}, required)                  \
    FIELD(MusicType, musictype, MusicType{0}, optional) /* 0: a random track */  \
    FIELD(std::int32_t, trackno, 0, not_negative)

// The record's references to things of the scene, which a level file gives
// by name: texts, and objects.
#define BL_LEVEL_SCENE_TEXTS(FIELD) FIELD(combo1text) FIELD(combo2text) FIELD(combo3text)
#define BL_LEVEL_SCENE_OBJECTS(FIELD) \
    FIELD(_Combo1) FIELD(_Combo2) FIELD(_Combo3) FIELD(_FakeCombo) FIELD(TutorialPaneltoShow)

struct LevelValues {
#define BL_DECLARE_LEVEL_VALUE(type, name, fallback, rule) type name = fallback;
    BL_LEVEL_VALUES(BL_DECLARE_LEVEL_VALUE)
#undef BL_DECLARE_LEVEL_VALUE
};

// Calls visit(name, value, rule) for every value of the list, in its order.
template <class Values, class Visit>
void for_each_level_value(Values& values, Visit&& visit) {
#define BL_VISIT_LEVEL_VALUE(type, name, fallback, rule) \
    visit(std::string_view(#name), values.name, LevelFieldRule::rule);
    BL_LEVEL_VALUES(BL_VISIT_LEVEL_VALUE)
#undef BL_VISIT_LEVEL_VALUE
}

// Calls visit(name, records.name...) for every scene reference, the texts
// and then the objects: one record, or a level file's names alongside the
// level object's references.
template <class Visit, class... Records>
void for_each_scene_reference(Visit&& visit, Records&... records) {
#define BL_VISIT_SCENE_REFERENCE(name) visit(std::string_view(#name), records.name...);
    BL_LEVEL_SCENE_TEXTS(BL_VISIT_SCENE_REFERENCE)
    BL_LEVEL_SCENE_OBJECTS(BL_VISIT_SCENE_REFERENCE)
#undef BL_VISIT_SCENE_REFERENCE
}

}  // namespace game
