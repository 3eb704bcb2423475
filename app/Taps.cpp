/*
 * Turns buttons and lanes into screen points and presses the world's input there. A tap is spread
 * over two calls: tap() presses and notes the point, and release_due() lifts it before the next
 * frame. The lookups keep no state and find lanes and the character by object name each time.
 */
#include "app/Taps.h"

#include <cmath>
#include <string>

#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace app {
namespace {

engine::Camera* camera_of(engine::World& world) {
    // Null when there is no main camera or it is of another type; callers then report no point.
    return dynamic_cast<engine::Camera*>(world.main_camera());
}

constexpr int lane_count = 7;

engine::GameObject* open_lane(engine::World& world, int lane) {
    engine::GameObject* object = world.find_by_name("Lane" + std::to_string(lane));
    return object && object->active_in_hierarchy() ? object : nullptr;
}

}  // namespace

void Taps::tap(engine::World& world, engine::Vec2 screen) {
    world.input().press(pointer_, screen);
    // One release is held at a time: a second tap before release_due() replaces the point.
    release_point_ = screen;
    release_pending_ = true;
}

void Taps::tap(engine::World& world, const engine::ButtonOnScreen& button) {
    if (const std::optional<engine::Vec2> middle = middle_on_screen(world, button)) tap(world, *middle);
}

std::optional<engine::Vec2> middle_on_screen(engine::World& world, const engine::ButtonOnScreen& button) {
    engine::Camera* camera = camera_of(world);
    if (!camera) return std::nullopt;
    const engine::IntRect& r = button.rect;
    // Rects are in art units, so the middle is worked out there and then converted: x 100 and
    // width 40 give 120.
    return camera->art_to_screen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

std::vector<engine::ButtonOnScreen> reachable_buttons(engine::World& world) {
    std::vector<engine::ButtonOnScreen> reachable;
    for (const engine::ButtonOnScreen& b : engine::buttons_on_screen(world)) {
        const std::optional<engine::Vec2> middle = middle_on_screen(world, b);
        // Only the middle is tested, as that is where a tap lands: a button covered there is left
        // out even if its edges show.
        if (b.button->accepts_input() && middle && engine::Canvas::control_at(world, *middle) == b.button)
            reachable.push_back(b);
    }
    return reachable;
}

void Taps::release_due(engine::World& world) {
    if (!release_pending_) return;
    world.input().release(pointer_, release_point_);
    release_pending_ = false;
}

std::optional<engine::Vec2> lane_on_screen(engine::World& world, int lane) {
    // Unlike open_lane(), this does not ask whether the object is active, so closed lanes get a
    // point too.
    engine::GameObject* object = world.find_by_name("Lane" + std::to_string(lane), true);
    engine::Camera* camera = camera_of(world);
    if (!object || !camera) return std::nullopt;
    return camera->world_to_screen(object->world_position().xy());
}

std::vector<int> open_lanes(engine::World& world) {
    std::vector<int> lanes;
    for (int lane = 1; lane <= lane_count; ++lane)
        if (open_lane(world, lane)) lanes.push_back(lane);
    return lanes;
}

std::optional<int> lane_of_character(engine::World& world) {
    engine::GameObject* character = world.find_by_name("Player");
    if (!character) return std::nullopt;
    const float x = character->world_position().x;
    std::optional<int> nearest;
    float distance = 0;
    for (int lane : open_lanes(world)) {
        // open_lane() needs no null check here, as open_lanes() has just listed only lanes it
        // found.
        const float d = std::fabs(open_lane(world, lane)->world_position().x - x);
        // A tie keeps the lower number: with lanes 3 and 4 at x -1 and 1 and the character at 0,
        // the answer is 3. With no open lane the result stays empty.
        if (!nearest || d < distance) {
            nearest = lane;
            distance = d;
        }
    }
    return nearest;
}

}  // namespace app
