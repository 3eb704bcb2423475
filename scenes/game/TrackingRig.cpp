/*
 * Creates the object that carries the install-tracking component and hands it on through
 * parts.tracking.
 */
#include "scenes/game/TrackingRig.h"

#include "platform/services/PlayerConsent.h"
#include "services/ClickzinController.h"

namespace game {

void TrackingRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    auto& object = world.create("ClickzinController");
    auto& tracker = object.add<ClickzinController>();
    tracker.app_code = deployment.tracking.app_code;
    tracker.customer_id = deployment.tracking.customer_id;
    const engine::PlayerConsent* consent = world.services().consent;
    // A missing consent service counts as no consent: the object stays inactive until the consent
    // button's handler activates it.
    object.set_active(consent && consent->allowed());
    parts.tracking = &object;
}

}  // namespace game
