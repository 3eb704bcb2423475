#pragma once
#include <functional>
#include <utility>

#include "platform/log/Log.h"
#include "platform/services/Vibration.h"

namespace engine {

// A desktop (or a page) buzzes what it can: each request is an info line
// "vibrate" in the log, so a developer can see when it would buzz, and
// then `buzz` (the window's game controllers, a phone's browser).
class DesktopVibration final : public Vibration {
public:
    // How long one buzz lasts.
    static constexpr int buzz_milliseconds = 150;

    // `log` must outlive it.
    explicit DesktopVibration(Log& log, std::function<void(int milliseconds)> buzz = {})
        : log_(&log), buzz_(std::move(buzz)) {}
    void vibrate() override;

private:
    Log* log_;
    std::function<void(int)> buzz_;
};

}  // namespace engine
