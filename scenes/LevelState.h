#pragma once
#include <cstdint>
#include <string>

#include "platform/core/World.h"

namespace game {

// The state of the level in play as plain text, one fact a line: the
// step, the scene, pause, the level and its end, hearts, coins, the combos, the hand, the cells in
// the puzzle and every body in the field (targets, thrown bottles, the
// drifting formation's place) with its position to a thousandth of a unit.
// Two runs that reach the same text are in the same state; the text leaves
// out what only the picture shows.
std::string level_state_text(engine::World& world);

// A level is being played in the game scene: not yet won or lost, and
// taking taps or paused (a tutorial pauses too), not behind the level
// selection, the shop or a prompt.
bool level_in_play(engine::World& world);

// A short fingerprint of level_state_text: 16 hex digits (64-bit FNV-1a).
std::string level_state_hash(engine::World& world);
std::string fingerprint(const std::string& text);

}  // namespace game
