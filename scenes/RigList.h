#pragma once
#include <tuple>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "scenes/Assets.h"

namespace game {

// Builds every rig of a scene in order, then wires every one in the same
// order: a rig's wire() may use any part, whichever rig made it. Every
// canvas draws with the assets' font.
template <class Parts, class... Rigs>
void build_and_wire(engine::World& world, const Assets& assets, Parts& parts, const std::tuple<Rigs...>& rigs) {
    std::apply([&](const auto&... rig) { (rig.build(world, assets, parts), ...); }, rigs);
    std::apply([&](const auto&... rig) { (rig.wire(parts), ...); }, rigs);
    for (engine::Canvas* canvas : world.template find_all<engine::Canvas>(true)) canvas->set_font(assets.font());
}

}  // namespace game
