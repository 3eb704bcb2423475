#pragma once
#include <array>
#include <string>

namespace game {

// What is left for one combo colour: the matches it still needs, the
// targets of its colour still standing and the cells of its colour in the
// puzzle (judged, waiting or on their way).
struct ComboLeft {
    int matches_needed = 0;
    int targets = 0;
    int cells = 0;
};

// The first combo (1 red, 2 green, 3 blue) that can no longer be completed,
// or 0 while every one still can. Each match takes three cells of its
// colour, and a cell comes only from a target of that colour or from a
// wildcard, which serves one colour once. The count never calls a level
// lost that can still be won: cells that a mismatch will take away still
// count until they are gone.
int combo_out_of_reach(const std::array<ComboLeft, 3>& combos, int wildcards);

// The game-over panel's reason: "Not enough red bottles left for the red combo".
std::string out_of_reach_text(int combo);

}  // namespace game
