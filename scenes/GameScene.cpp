#include "scenes/GameScene.h"

#include <string>

#include "platform/core/BoxCollider2D.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "scenes/FieldLayout.h"
#include "scenes/SceneCommon.h"

namespace game {
namespace {

void make_lanes(engine::World& world, const Assets& assets) {
    auto& lanes = world.create("Lanes");
    for (int i = 0; i < layout::lane_count; ++i) {
        auto& lane = world.create("Lane" + std::to_string(i + 1), &lanes);
        lane.set_tag("lane");
        lane.set_local_position({layout::lane_x(i), layout::lane_centre_y(), 0});
        const engine::Vec2 size{layout::lane_width, layout::lane_height()};
        lane.add<engine::TiledSpriteRenderer>(assets.sprite("lane_tile"), size, -90);
        lane.add<engine::BoxCollider2D>(size, true);
    }
}

void make_floor(engine::World& world, const Assets& assets) {
    auto& floor = world.create("Floor");
    floor.set_local_position({0, layout::floor_y - 0.25f, 0});
    floor.add<engine::TiledSpriteRenderer>(assets.sprite("floor_tile"), engine::Vec2{14, 0.125f}, -80);
}

}  // namespace

void build_game_scene(engine::World& world, const Assets& assets) {
    make_pixel_camera(world, engine::Color::from_rgba8(0x12, 0x14, 0x2a));
    make_field_background(world, assets);
    make_lanes(world, assets);
    make_floor(world, assets);
}

}  // namespace game
