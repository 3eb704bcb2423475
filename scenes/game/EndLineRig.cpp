/*
 * Places two thin collider strips across the bottom of the lanes, one to warn and one to end the
 * level, plus a warning picture beside the field. Both strips look only for targets. PreEndline on
 * the upper strip drives two animators, those of the warning and of the line, so both must exist
 * before it is connected at the end of build.
 */
#include "scenes/game/EndLineRig.h"

#include "levels/LevelGeometry.h"
#include "platform/anim/Animator.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "play/Death.h"
#include "play/PreEndline.h"
#include "scenes/game/Controllers.h"
#include "scenes/game/FieldLayout.h"
#include "scenes/game/GameTemplates.h"

namespace game {

void EndLineRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    using engine::Vec2;
    // The zone first, then the line a little below it.
    const float zone_top = layout::near_end_top;
    auto& zone = world.create("Near End Zone");
    // The box is 0.15 high and placed by its centre, so lowering it by 0.075 puts its top edge
    // exactly at zone_top.
    zone.set_local_position({0, zone_top - 0.075f, 0});
    auto& zone_box = zone.add<engine::BoxCollider2D>(Vec2{level_geometry::lane_width * 7, 0.15f}, true);
    zone_box.category = layer::lines;
    zone_box.mask = layer::targets;

    auto& warning = world.create("Near End Warning");
    // Beside the field, clear of the bottle displays below it.
    warning.set_local_position({layout::side_column_x, layout::warning_y, 0});
    warning.add<engine::SpriteRenderer>(assets.sprite("warning"), 15);
    auto& warning_anim = warning.add<engine::Animator>(controllers::warning());

    auto& line = world.create("End Line");
    // The line's box is 0.06 high and spans 0.17 to 0.23 below zone_top. The zone ends at 0.15, so
    // a falling target meets the warning first.
    line.set_local_position({0, zone_top - 0.2f, 0});
    line.add<engine::TiledSpriteRenderer>(assets.sprite("end_line"), Vec2{98.0f / 32.0f, 1.0f / 32.0f}, -60);
    auto& line_box = line.add<engine::BoxCollider2D>(Vec2{level_geometry::lane_width * 7, 0.06f}, true);
    line_box.category = layer::lines;
    line_box.mask = layer::targets;
    auto& line_anim = line.add<engine::Animator>(controllers::end_line());
    parts.end_line = &line.add<Death>();

    auto& near_end = zone.add<PreEndline>();
    near_end.NearEndlineAnimator = &line_anim;
    near_end.WarningSpriteAnimator = &warning_anim;
    parts.near_end = &near_end;
}

}  // namespace game
