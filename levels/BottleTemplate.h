#pragma once
#include <string>

#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

namespace game {

// A bottle the shooter can throw: the recipe that builds a thrown bottle
// (sprite renderer, 2D rigid body, colour tag and Match on its root), with
// the sprite and colour tag of that root, so the hand and the displays can
// show the bottle without making one.
struct BottleTemplate {
    engine::Template recipe;
    engine::Sprite sprite;
    std::string tag;  // "Red", "Green" or "Blue"; the bomb has its own

    explicit operator bool() const { return static_cast<bool>(recipe); }
};

}  // namespace game
