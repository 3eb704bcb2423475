/*
 * Builds the near-end zone, its warning and the end line, then gives the warning a function that
 * measures how low the level's targets reach. Building comes before wiring, which finds the
 * warning through the shared parts. Both colliders take part in the lines category and look for
 * targets.
 */
#include "scenes/game/EndLineRig.h"

#include "levels/LevelGeometry.h"
#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "play/Death.h"
#include "play/PreEndline.h"
#include "presentation/NearingWarning.h"
#include "scenes/game/Controllers.h"
#include "scenes/game/FieldLayout.h"
#include "scenes/game/GameTemplates.h"

namespace game {

void EndLineRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    using engine::Vec2;
    // The zone first, then the line a little below it.
    const float zone_top = layout::near_end_top;
    // Measured down from zone_top, the zone covers 0 to 0.15 and the line's box 0.17 to 0.23, so a
    // descending target meets the zone first and the two boxes never overlap.
    const float line_y = zone_top - 0.2f, line_height = 0.06f;
    auto& zone = world.create("Near End Zone");
    zone.set_local_position({0, zone_top - 0.075f, 0});
    auto& zone_box = zone.add<engine::BoxCollider2D>(Vec2{level_geometry::lane_width * 7, 0.15f}, true);
    zone_box.category = layer::lines;
    zone_box.mask = layer::targets;

    auto& warning = world.create("Near End Warning");
    // Beside the field, clear of the bottle displays below it.
    warning.set_local_position({layout::side_column_x, layout::warning_y, 0});
    warning.add<engine::SpriteRenderer>(assets.sprite("warning"), 15);
    auto& warning_anim = warning.add<engine::Animator>(controllers::warning());
    auto& growing = warning.add<NearingWarning>();
    growing.zone_top = zone_top;
    // Adding half the height gives the line's top edge, 0.17 below zone_top.
    growing.line_y = line_y + line_height * 0.5f;  // largest as a foot touches the line
    parts.nearing_warning = &growing;

    auto& line = world.create("End Line");
    line.set_local_position({0, line_y, 0});
    // 98 by 2 art pixels at 32 to the unit; the drawn strip is 0.0625 high, close to the 0.06 of
    // its collider.
    line.add<engine::TiledSpriteRenderer>(assets.sprite("end_line"), Vec2{98.0f / 32.0f, 2.0f / 32.0f}, -60);
    auto& line_box = line.add<engine::BoxCollider2D>(Vec2{level_geometry::lane_width * 7, line_height}, true);
    line_box.category = layer::lines;
    line_box.mask = layer::targets;
    auto& line_anim = line.add<engine::Animator>(controllers::end_line());
    parts.end_line = &line.add<Death>();

    // Added last because it refers to the animators of both the warning and the line.
    auto& near_end = zone.add<PreEndline>();
    near_end.NearEndlineAnimator = &line_anim;
    near_end.WarningSpriteAnimator = &warning_anim;
    parts.near_end = &near_end;
}

void EndLineRig::wire(GameParts& parts) const {
    NearingWarning* growing = parts.nearing_warning.get();
    if (!growing) return;
    engine::Ref<TileManager> loader = parts.loader;
    // Keeps its own copy of the loader reference and looks the level up on each call, so a level
    // loaded later is measured too. Without an active level, or without a box in its formation,
    // the answer is empty rather than a height.
    growing->lowest_foot = [loader]() -> std::optional<float> {
        const TileManager* tiles = loader.get();
        engine::GameObject* level = tiles ? tiles->current_level() : nullptr;
        engine::GameObject* formation = level && level->active_in_hierarchy() ? level->child(0) : nullptr;
        if (!formation) return std::nullopt;
        std::vector<engine::BoxCollider2D*> targets;
        formation->get_all_in_children(targets);
        std::optional<float> lowest;
        for (const engine::BoxCollider2D* box : targets) {
            const engine::GameObject& o = box->game_object();
            // Half the scaled height below the box's centre: a box 0.5 high at scale 2, centred on
            // y = 1 with no offset, has its foot at 0.5.
            const float foot = o.world_position().y + box->offset.y - box->size.y * 0.5f * o.world_scale().y;
            if (!lowest || foot < *lowest) lowest = foot;
        }
        return lowest;
    };
}

}  // namespace game
