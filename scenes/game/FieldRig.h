#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The play field: the shaking camera, the background, the seven lanes (the
// outermost two closed until a seven-lane level opens them), the floor and
// the border zones that remove whatever flies out of the field.
struct FieldRig : Rig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
};

}  // namespace game
