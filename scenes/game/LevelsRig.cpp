/*
 * Turns the content's level specs into level objects and hands them to a TileManager, which opens
 * them by index. build() first makes lookups that resolve the names and tags in a spec to combo
 * texts, scene objects, sprites and bottles, so parts.combo_texts and parts.named_objects have to
 * be filled before it. wire() later gives the loader the puzzle, lane input and shooter found in
 * parts.
 */
#include "scenes/game/LevelsRig.h"

#include <algorithm>
#include <vector>

#include "levels/LevelBuilder.h"
#include "levels/TileManager.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "platform/ui/UiText.h"
#include "puzzle/MiniPuzzle.h"
#include "scenes/game/FieldLayout.h"
#include "shooter/MouseInputs.h"
#include "shooter/PlayerController.h"

namespace game {
namespace {

// Targets meet thrown bottles, bombs and the end lines.
void put_targets_on_their_layer(engine::GameObject& level) {
    std::vector<engine::BoxCollider2D*> boxes;
    // A level's first child is taken as the holder of its targets. A level without children leaves
    // the list empty and nothing is changed.
    if (engine::GameObject* targets = level.child(0)) targets->get_all_in_children(boxes, true);
    for (auto* box : boxes) box->category = layer::targets;
}

engine::GameObject& make_warning_line(engine::World& world, const Assets& assets) {
    auto& line = world.create("WarningLine");
    // Along the top of the near-end zone: plain, where the end line below is
    // dashed red.
    line.set_local_position({0, layout::near_end_top, 0});
    line.add<engine::TiledSpriteRenderer>(assets.sprite("warning_line_tile"), engine::Vec2{98.0f / 32.0f, 1.0f / 32.0f},
                                          -70);
    line.set_active(false);
    return line;
}

}  // namespace

void LevelsRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    LevelLookups looks;
    const std::vector<engine::Ref<engine::UiText>> combo_texts = parts.combo_texts;
    // Gives the first live text with that name, or null when none matches.
    looks.text = [combo_texts](std::string_view name) -> engine::Ref<engine::UiText> {
        for (const auto& text : combo_texts)
            if (text && text->game_object().name() == name) return text;
        return nullptr;
    };
    const std::vector<engine::ObjectHandle> named = parts.named_objects;
    looks.object = [named](std::string_view name) -> engine::ObjectHandle {
        for (const auto& o : named)
            if (o && o->name() == name) return o;
        return {};
    };
    const GameTemplates& templates = templates_;
    looks.target_sprite = [&templates](std::string_view tag) { return templates.target_sprite(tag); };
    // An unknown tag gives a default-made BottleTemplate instead of failing the build.
    looks.bottle = [&templates](std::string_view tag) { return templates.bottle(tag).value_or(BottleTemplate{}); };
    auto& loader = world.create("TileManager").add<TileManager>();
    for (const LevelSpec& level : content_.levels) {
        engine::GameObject& made = build_level(world, level, looks);
        put_targets_on_their_layer(made);
        // Pushed in content order, so an index into Level is the same number the level-selection
        // buttons pass.
        loader.Level.push_back(&made);
    }
    const int count = static_cast<int>(loader.Level.size());
    // With 60 levels a first_level of 75 becomes 59 and -1 becomes 0. The empty case is split off
    // because std::clamp needs its lower bound not above its upper one, and count - 1 would be -1.
    loader.currentLevel_toLoad = count > 0 ? std::clamp(content_.first_level, 0, count - 1) : 0;
    loader.playablelevelLimit = count - 1;
    loader.WarningLine = &make_warning_line(world, assets);
    parts.loader = &loader;
}

void LevelsRig::wire(GameParts& parts) const {
    TileManager* loader = parts.loader.get();
    if (!engine::expect(loader, *parts.log, "the game scene has no TileManager")) return;
    loader->MP = parts.puzzle;
    loader->lanemanager = parts.lane_input;
    loader->plc = parts.shooter;
}

}  // namespace game
