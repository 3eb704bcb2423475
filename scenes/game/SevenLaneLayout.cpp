/*
 * Each late update compares the current level's lane setting with the arrangement last applied,
 * and re-lays the HUD objects and switches the across-only graphics when they differ.
 */
#include "scenes/game/SevenLaneLayout.h"

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace game {

bool SevenLaneLayout::down_the_side() const {
    const TileManager* tiles = TM.get();
    const LevelDatacontainer* record = tiles ? tiles->current_level_data() : nullptr;
    return record && record->activelanes == Activelanes::Seven;
}

void SevenLaneLayout::late_update() {
    const bool down = down_the_side();
    // The initial -1 equals neither 0 nor 1, so the first update arranges the HUD whichever way
    // the level needs.
    if (arranged_ != static_cast<int>(down)) arrange(down);
}

void SevenLaneLayout::arrange(bool down) {
    arranged_ = static_cast<int>(down);
    for (const Place& place : places)
        if (engine::GameObject* o = place.object.get())
            if (auto* rect = o->get<engine::UiRect>()) rect->set_layout(down ? place.down : place.across);
    for (const auto& graphic : across_only)
        if (engine::UiGraphic* g = graphic.get()) g->set_enabled(!down);
}

}  // namespace game
