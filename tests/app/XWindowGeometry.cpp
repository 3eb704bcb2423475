/*
 * Asks the X server itself for a window's geometry, through the display and window handles SDL
 * holds.
 */
#include "tests/app/XWindowGeometry.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace app {

SDL_Rect x_window_geometry(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks the caller's version before it fills in the rest.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth);
    return {x, y, static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace app
