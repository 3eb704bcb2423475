#pragma once
#include <vector>

#include "platform/core/World.h"
#include "scenes/Assets.h"

namespace engine {
class Button;
class UiText;
}  // namespace engine

namespace game {

class LevelSelectionPanel;
class TileManager;

// What the level-selection screen is made of, for the scene builder to wire.
struct LevelSelectScreen {
    engine::GameObject* screen = nullptr;  // shown and hidden as a whole
    LevelSelectionPanel* panel = nullptr;  // on the page container
    engine::UiText* page_counter = nullptr;
    engine::UiText* coin_text = nullptr;  // the coin balance
    engine::UiText* star_text = nullptr;  // stars earned out of 180
    engine::Button* previous_page = nullptr;
    engine::Button* next_page = nullptr;
    std::vector<engine::Button*> level_buttons;  // level i at position i
};

// Level buttons on one page: three across, four down.
inline constexpr int level_buttons_per_page = 12;

// The level-selection screen on its own canvas, drawn in `layer_order`,
// shown: pages of `level_buttons_per_page` buttons for `level_count` levels,
// the arrows and the page counter. A level button chooses its level on `tm`,
// loads it, and hides the screen. The panel collects every page; its `SM`
// and the save manager's `panel` are the scene's to set.
LevelSelectScreen make_level_select_screen(engine::World& world, const Assets& assets, TileManager& tm, int level_count,
                                           int layer_order = 20);

}  // namespace game
