/*
 * Reads this object's position and writes the snapped one to the camera found in its children.
 */
#include "presentation/SnapToPixel.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "presentation/PixelCamera.h"

namespace game {

void SnapToPixel::start() {
    cam = game_object().get_in_children<PixelCamera>(true);
    if (cam) d = 1.0f / static_cast<float>(cam->pixelsPerUnit);
}

void SnapToPixel::late_update() {
    if (!cam || d <= 0) return;
    const engine::Vec3 p = game_object().world_position();
    // With d = 1/32, x = 1.05 becomes 1.03125 and -1.05 becomes -1.03125.
    cam->game_object().set_world_position({p.x - std::fmod(p.x, d), p.y - std::fmod(p.y, d), p.z});
}

}  // namespace game
