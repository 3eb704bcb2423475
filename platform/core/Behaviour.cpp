/*
 * Tells the world when a behaviour's own flag flips, and joins that flag with the object's state
 * into one answer.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/World.h"

namespace engine {

World& Behaviour::world() const {
    return object_->world();
}

void Behaviour::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    world().behaviour_enabled_changed(*this);
}

bool Behaviour::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && object_ && object_->active_in_hierarchy() && !object_->destroyed();
}

}  // namespace engine
