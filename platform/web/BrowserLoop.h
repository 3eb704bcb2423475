#pragma once
#include <functional>

namespace engine::web {

// Hands the game's frames to the browser: `frame` runs once per animation
// frame until it returns false; then `done` runs once and the loop stops.
// Returns at once; the page keeps the program alive after main returns.
void run_frames(std::function<bool()> frame, std::function<void()> done);

}  // namespace engine::web
