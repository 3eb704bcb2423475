/*
 * Calls the page's persist hook if the page has defined one.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace engine::web {

void save_to_browser_storage() {
    EM_ASM({
        if (Module.bottleLanesPersist) Module.bottleLanesPersist();
    });
}

}  // namespace engine::web
