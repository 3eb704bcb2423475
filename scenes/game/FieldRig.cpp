/*
 * Builds the static surroundings of play: camera, background, lanes, floor and the colliders
 * around the view. build hands the shaker, the backdrop and the lanes to GameParts for other parts
 * to use. wire then ties the backdrop to the loader, so the picture follows the level.
 */
#include "scenes/game/FieldRig.h"

#include <string>

#include "levels/TileManager.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "platform/services/CameraShaker.h"
#include "play/Border.h"
#include "presentation/LevelBackdrop.h"
#include "scenes/SceneCommon.h"
#include "scenes/game/FieldLayout.h"
#include "scenes/game/GameTemplates.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Objects are named Lane1 upwards, while the index used for positions starts at 0 on the left.
void make_lanes(engine::World& world, const Assets& assets, GameParts& parts) {
    auto& lanes = world.create("Lanes");
    for (int i = 0; i < layout::lane_count; ++i) {
        auto& lane = world.create("Lane" + std::to_string(i + 1), &lanes);
        lane.set_tag("lane");
        // Nearer the camera than the bottles standing in it, so a tap on a
        // bottle still finds its lane.
        lane.set_local_position({layout::lane_x(i), layout::lane_centre_y(), -1});
        const Vec2 size{layout::lane_width, layout::lane_height()};
        lane.add<engine::TiledSpriteRenderer>(assets.sprite("lane_tile"), size, -90);
        auto& box = lane.add<engine::BoxCollider2D>(size, true);
        box.category = layer::lanes;
        box.mask = 0;  // tapped, never touched
        // The outermost lanes open only on seven-lane levels.
        if (i == 0 || i == layout::lane_count - 1) lane.set_active(false);
        // Closed lanes are stored too, so an index in parts.lanes always means the same lane,
        // counted from the left, however many are open.
        parts.lanes.emplace_back(&lane);
    }
}

// The pictures are collected in the order of LevelBackdrop::groups, which keeps each picture at
// the index of its group.
LevelBackdrop& make_backdrop(engine::World& world, const Assets& assets) {
    std::vector<engine::Sprite> pictures;
    for (const auto& group : LevelBackdrop::groups) pictures.push_back(assets.sprite(group.sprite));
    const engine::Sprite plain = assets.sprite(LevelBackdrop::plain_sprite);
    return make_field_background(world, assets).add<LevelBackdrop>(std::move(pictures), plain);
}

void make_floor(engine::World& world, const Assets& assets) {
    auto& floor = world.create("Floor");
    floor.set_local_position({0, layout::floor_y - 0.3f, 0});
    floor.add<engine::TiledSpriteRenderer>(assets.sprite("floor_tile"), Vec2{14, 0.125f}, -80);
}

// The inner edges lie at y 3.15 and x 3.25 either side. The view ends at 2.8125 and, on a 9:16
// screen, at 1.6875, so an object is out of sight before it touches a border. There is no zone at
// the bottom.
void make_borders(engine::World& world) {
    auto& borders = world.create("Borders");
    const struct {
        const char* name;
        Vec3 at;
        Vec2 size;
    } zones[] = {
        {"Top", {0, 3.4f, 0}, {12, 0.5f}},
        {"Left", {-3.5f, 0, 0}, {0.5f, 8}},
        {"Right", {3.5f, 0, 0}, {0.5f, 8}},
    };
    for (const auto& z : zones) {
        auto& o = world.create(std::string("Border ") + z.name, &borders);
        o.set_local_position(z.at);
        auto& box = o.add<engine::BoxCollider2D>(z.size, true);
        box.category = layer::borders;
        box.mask = layer::play;
        o.add<Border>();
    }
}

}  // namespace

void FieldRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    auto& camera = make_pixel_camera(world, night);
    // The shaker goes on the camera's parent, so the camera made here must have one. Shaking the
    // parent leaves the camera's own local position alone.
    parts.shaker = &camera.parent()->add<engine::CameraShaker>();
    parts.backdrop = &make_backdrop(world, assets);
    make_lanes(world, assets, parts);
    make_floor(world, assets);
    make_borders(world);
}

void FieldRig::wire(GameParts& parts) const {
    with(
        [](LevelBackdrop& backdrop, TileManager& loader) {
            // The loader counts levels from 0 and the backdrop from 1: currentLevel_toLoad 0 shows
            // level 1. The Ref is tested on each call, so a loader that is gone is skipped.
            loader.levelComplete_e.add(on(backdrop, [tm = engine::Ref<TileManager>(&loader)](LevelBackdrop& b) {
                if (tm) b.show_level(tm->currentLevel_toLoad + 1);
            }));
        },
        parts.backdrop, parts.loader);
}

}  // namespace game
