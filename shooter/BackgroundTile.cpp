/*
 * Instantiates one randomly picked template at the tile's own position and gives it the tile's
 * name; an empty list or an unset template leaves the tile bare.
 */
#include "shooter/BackgroundTile.h"

#include "platform/core/World.h"

namespace game {

void BackgroundTile::start() {
    if (dots.empty()) return;
    const int pick = world().random().range(0, static_cast<int>(dots.size()));
    const engine::Template& dot = dots[static_cast<std::size_t>(pick)];
    if (!dot) return;
    engine::GameObject& self = game_object();
    engine::GameObject& made = world().instantiate(dot, self.world_position(), &self);
    made.set_name(self.name());
}

}  // namespace game
