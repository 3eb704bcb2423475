#pragma once
#include "platform/log/Log.h"
#include "platform/services/Vibration.h"

namespace engine {

// A desktop has nothing to vibrate: each request is only an info line
// "vibrate" in the log, so a developer can see when it would buzz.
class DesktopVibration final : public Vibration {
public:
    // `log` must outlive it.
    explicit DesktopVibration(Log& log) : log_(&log) {}
    void vibrate() override;

private:
    Log* log_;
};

}  // namespace engine
