/*
 * Starts the tracking SDK by a fixed chain of Java calls: fetch the activity, get the tracker
 * instance, initialise it, set the customer id, start tracking. Each outcome goes through one
 * helper that logs a failure by name, and the chain stops there, so later calls can rely on the
 * values fetched earlier.
 */
#include "services/ClickzinController.h"

#include "platform/core/World.h"
#include "platform/services/JavaBridge.h"

namespace game {
namespace {

// The SDK's members, as JNI descriptors.
constexpr const char* get_instance = "()Lcom/clickzin/tracking/ClickzinTracker;";
// The descriptor must agree with the arguments passed in start(): the activity, then two strings,
// the second of them null.
constexpr const char* init = "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* set_customer_id = "(Ljava/lang/String;)V";
constexpr const char* start_tracking = "()V";

}  // namespace

bool ClickzinController::step(const char* what, bool ok, const std::string& error) {
    if (!ok) world().log().warning(std::string("ClickzinTracker not started: ") + what + " failed (" + error + ")");
    return ok;
}

void ClickzinController::start() {
    world().log().info("ClickzinTracker Androidtion is to be called");
    engine::JavaBridge* java = world().services().java;
    if (!step("the Java bridge", java != nullptr, "there is none in this run")) return;
    // Only the lengths are checked. Texts left empty fail here, before any Java call is made.
    if (!step("the tracking account", app_code.size() == 4 && customer_id.size() == 15,
              "the deployment settings give no valid account"))
        return;
    const engine::JavaResult activity = java->current_activity();
    if (!step("the activity", activity.ok, activity.error)) return;
    const engine::JavaResult tracker = java->call_static_object(tracker_class, "getInstance", get_instance, {});
    // A call can succeed and still return null, so both are tested and the warning tells them
    // apart.
    if (!step("getInstance", tracker.ok && !tracker.value.is_null(), tracker.ok ? "it gave null" : tracker.error))
        return;
    const engine::JavaResult inited = java->call_void(tracker.value, "init", init, {activity.value, app_code, nullptr});
    if (!step("init", inited.ok, inited.error)) return;
    const engine::JavaResult id = java->call_void(tracker.value, "setCustomerId", set_customer_id, {customer_id});
    if (!step("setCustomerId", id.ok, id.error)) return;
    const engine::JavaResult started = java->call_void(tracker.value, "startTracking", start_tracking, {});
    step("startTracking", started.ok, started.error);
}

}  // namespace game
