#pragma once
#include "platform/core/World.h"

namespace game {

// The game lost the player (the window lost the focus or was minimised, the
// phone sent the app to the background): a level in play pauses as the
// pause button would, and the sound goes quiet. When the player is back the
// sound returns, and the level stays paused until they resume it.
void focus_changed(engine::World& world, bool focused);

}  // namespace game
