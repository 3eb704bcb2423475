#include "shooter/Dot.h"

#include <charconv>
#include <cmath>

#include "platform/core/World.h"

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
    swipeAngle = std::atan2(finaltouchPosition.y - firsttouchPosition.y, finaltouchPosition.x - firsttouchPosition.x) *
                 180 / 3.1415927f;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, swipeAngle).ptr;
    world().log().info(std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace game
