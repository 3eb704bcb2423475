/*
 * Stores where the pointer was pressed and released and turns the line between the two points into
 * an angle.
 */
#include "shooter/Dot.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/log/NumberText.h"

namespace game {

engine::Vec2 Dot::pointer_in_world() const {
    const engine::CameraView* camera = world().main_camera();
    const engine::Vec2 screen = world().input().pointer_position();
    return camera ? camera->screen_to_world(screen) : screen;
}

void Dot::on_pointer_down() {
    firsttouchPosition = pointer_in_world();
}

void Dot::on_pointer_up() {
    finaltouchPosition = pointer_in_world();
    // std::atan2 takes y first and keeps the quadrant: from (1,1) to (1,3) gives 90, straight left
    // 180.
    swipeAngle = std::atan2(finaltouchPosition.y - firsttouchPosition.y, finaltouchPosition.x - firsttouchPosition.x) *
                 180 / 3.1415927f;
    world().log().info(engine::number_text(swipeAngle));
}

}  // namespace game
