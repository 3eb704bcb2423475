#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/game/GameParts.h"

namespace game {

// The play field: the shaking camera, the background (the backdrop of the
// level's group, changed on every level load), the seven lanes (the
// outermost two closed until a seven-lane level opens them), the floor and
// the border zones that remove whatever flies out of the field.
struct FieldRig {
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;
};

}  // namespace game
