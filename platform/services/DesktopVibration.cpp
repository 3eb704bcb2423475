/*
 * Answers each vibration request with an info line in the log.
 */
#include "platform/services/DesktopVibration.h"

namespace engine {

void DesktopVibration::vibrate() {
    log_->info("vibrate");
}

}  // namespace engine
