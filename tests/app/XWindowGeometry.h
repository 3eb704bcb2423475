#pragma once
#include <SDL.h>

namespace app {

// A window's place and size as the X server has them (SDL only knows what
// it asked for); empty where the window is not an X window.
SDL_Rect x_window_geometry(SDL_Window* window);

}  // namespace app
