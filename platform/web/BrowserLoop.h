#pragma once
#include <functional>

namespace engine::web {

// Hands the game's frames to the browser: `frame` runs once per animation
// frame until it returns false; then `done` runs once and the loop stops.
// Returns at once; the page keeps the program alive after main returns.
// `hidden` runs whenever the tab is hidden and as the page goes (a reload,
// a closed tab): the last moment the game's files can still be kept.
// `resting` says, after a frame, how many seconds the game may rest (0:
// none): the loop stops asking the browser for animation frames until
// then, or until the player touches, types or the page changes size.
void run_frames(std::function<bool()> frame, std::function<void()> done, std::function<void()> hidden = {},
                std::function<double()> resting = {});

}  // namespace engine::web
