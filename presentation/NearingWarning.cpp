/*
 * Scales this object each frame by how far the lowest foot has come through the zone.
 */
#include "presentation/NearingWarning.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace game {

float NearingWarning::scale_at(float foot) const {
    const float depth = zone_top - line_y;
    // Written as a negation so that a NaN depth also gives 1.
    if (!(depth > 0)) return 1;
    const float near = std::clamp((zone_top - foot) / depth, 0.0f, 1.0f);
    return 1 + (largest - 1) * near;
}

void NearingWarning::late_update() {
    const std::optional<float> foot = lowest_foot ? lowest_foot() : std::nullopt;
    const float s = foot ? scale_at(*foot) : 1.0f;
    game_object().set_local_scale({s, s});
}

}  // namespace game
