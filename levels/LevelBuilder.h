#pragma once
#include <functional>
#include <string_view>

#include "levels/BottleTemplate.h"
#include "levels/LevelSpec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"

namespace engine {
class World;
class UiText;
}  // namespace engine

namespace game {

// What a level needs from the scene that builds it. Any lookup may be left
// empty; then the references it would fill stay unset (the scene can set
// them afterwards from the names in the LevelSpec).
struct LevelLookups {
    // The look of a target of this colour: "Red", "Green", "Blue" or "wildcard".
    std::function<engine::Sprite(std::string_view colour)> target_sprite;
    // The thrown bottle of this colour: "Red", "Green" or "Blue".
    std::function<BottleTemplate(std::string_view colour)> bottle;
    // Scene things the level file names: combo pictures, the tutorial panel.
    std::function<engine::ObjectHandle(std::string_view name)> object;
    // The combo texts the level file names.
    std::function<engine::Ref<engine::UiText>(std::string_view name)> text;
};

// Builds one level object ("Level 3") under `parent`: its record filled
// from `level`, its child 0 "Targets" holding one target bottle per target
// ("Red 1", "wildcard 1", ...), moving when the level moves. The level
// object is inactive unless `active`. Names a lookup cannot find are
// logged as warnings.
engine::GameObject& build_level(engine::World& world, const LevelSpec& level, const LevelLookups& lookups,
                                engine::GameObject* parent = nullptr, bool active = false);

}  // namespace game
