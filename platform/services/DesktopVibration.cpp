/*
 * Logs each request, then passes it on if a callback was given.
 */
#include "platform/services/DesktopVibration.h"

namespace engine {

void DesktopVibration::vibrate() {
    log_->info("vibrate");
    if (buzz_) buzz_(buzz_milliseconds);
}

}  // namespace engine
