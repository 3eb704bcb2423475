/*
 * Asks the page's script to save, and reads its storage state, through members of the page's
 * Module object, coping when one is absent.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace engine::web {

void save_to_browser_storage() {
    EM_ASM({
        if (Module.bottleLanesPersist) Module.bottleLanesPersist();
    });
}

bool browser_storage_unread() {
    return EM_ASM_INT({ return Module.bottleLanesUnread ? 1 : 0; }) != 0;
}

int browser_storage_failures() {
    // `| 0` turns a counter the page has not set into 0.
    return EM_ASM_INT({ return Module.bottleLanesFailures | 0; });
}

bool another_tab_owns_storage() {
    return EM_ASM_INT({ return Module.bottleLanesShared ? 1 : 0; }) != 0;
}

}  // namespace engine::web
