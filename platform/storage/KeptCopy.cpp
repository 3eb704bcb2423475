/*
 * In a browser build both answers come from the browser's storage; elsewhere they are fixed at
 * nothing unread and no failures.
 */
#include "platform/storage/KeptCopy.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserStorage.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

bool kept_copy_unread() {
    return web::browser_storage_unread();
}

int kept_copy_failures() {
    return web::browser_storage_failures();
}

#else

bool kept_copy_unread() {
    return false;
}

int kept_copy_failures() {
    return 0;
}

#endif

}  // namespace engine
