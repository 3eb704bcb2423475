/*
 * Turns the stored settings and the command line into window options at start and writes the
 * window's state back under the same keys, with one size check guarding both reading and writing.
 */
#include "app/WindowPlacement.h"

#include <string>

#include "app/Version.h"

namespace app {
namespace {

// A stored size from an older screen, or edited by hand, is used only when
// it is one a window could have.
bool plausible(int width, int height) {
    return width >= engine::WindowDisplay::min_width && height >= engine::WindowDisplay::min_height && width <= 16384 &&
           height <= 16384;
}

}  // namespace

engine::WindowOptions window_options(const Options& options, const engine::SettingsStore& settings) {
    engine::WindowOptions window;
    window.title = std::string("Bottle Lanes ") + game_version;
    window.fullscreen = settings.get_int(window_fullscreen_key) == 1;
    const int width = settings.get_int(window_width_key), height = settings.get_int(window_height_key);
    // A size from the command line skips the plausibility check. If neither source gives a usable
    // size, the defaults of WindowOptions stand.
    if (options.size_given) {
        window.width = options.width;
        window.height = options.height;
    } else if (plausible(width, height)) {
        window.width = width;
        window.height = height;
    }
    return window;
}

void remember_window(const engine::WindowDisplay& window, engine::SettingsStore& settings) {
    // Lives to the end of the function, so its scope covers all the writes below.
    engine::SettingsStore::Batch batch(settings);
    const SDL_Point size = window.windowed_size();
    // An implausible size leaves the stored one as it was, while the full-screen flag is still
    // written.
    if (plausible(size.x, size.y)) {
        settings.set_int(window_width_key, size.x);
        settings.set_int(window_height_key, size.y);
    }
    settings.set_int(window_fullscreen_key, window.fullscreen() ? 1 : 0);
}

}  // namespace app
