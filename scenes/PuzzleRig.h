#pragma once
#include <vector>

#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/GameTemplates.h"

namespace engine {
class UiText;
}

namespace game {

class MiniPuzzle;
class PlayerController;

// The combo puzzle beside the field: its column of slots with the match and
// mismatch flashes, the pipe that pours a made combo (its clip's end calls
// the completion check), the mismatch effect and the bomb's picture.
MiniPuzzle& make_puzzle(engine::World& world, const Assets& assets);
void fit_puzzle(MiniPuzzle& puzzle, const Assets& assets, PlayerController& shooter);

// The three combo bottles with their counters ("RedComboText",
// "GreenComboText", "BlueComboText"), in the right column.
std::vector<engine::UiText*> make_combo_bar(engine::World& world, const Assets& assets);

// The near-end zone with its warnings and the end line, below the lowest
// place a target may start. Returns the end line.
engine::GameObject& make_end_lines(engine::World& world, const Assets& assets);

}  // namespace game
