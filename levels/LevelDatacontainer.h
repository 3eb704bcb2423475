#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "levels/BottleTemplate.h"
#include "levels/LevelRecord.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"

namespace engine {
class UiText;
}

namespace game {

// The settings of one level, on its level object: the record's values
// (LevelRecord.h) and the scene things the level file names, set by the
// level designer (loaded from the level files); nothing changes them in play.
class LevelDatacontainer : public engine::Behaviour, public LevelValues {
public:
#define BL_DECLARE_SCENE_TEXT(name) engine::Ref<engine::UiText> name;
    BL_LEVEL_SCENE_TEXTS(BL_DECLARE_SCENE_TEXT)
#undef BL_DECLARE_SCENE_TEXT
#define BL_DECLARE_SCENE_OBJECT(name) engine::ObjectHandle name;
    BL_LEVEL_SCENE_OBJECTS(BL_DECLARE_SCENE_OBJECT)
#undef BL_DECLARE_SCENE_OBJECT
    std::vector<BottleTemplate> Shootables_for_CURRENT_lvl;
};

}  // namespace game
