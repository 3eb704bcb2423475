#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace game {

// Starts the install-tracking SDK once, when its object first becomes
// active, through the Java bridge. The two texts of the tracking account
// come from the deployment settings. A failing step ends the start; nothing
// is retried. Its scene keeps the object inactive until the player allows
// tracking (TrackingRig), so nothing is started without that.
class ClickzinController : public engine::Behaviour {
public:
    static constexpr const char* tracker_class = "com.clickzin.tracking.ClickzinTracker";

    std::string app_code;     // the account's four letters, init's second argument
    std::string customer_id;  // the account's 15 characters

    void start() override;

private:
    bool step(const char* what, bool ok, const std::string& error);
};

}  // namespace game
