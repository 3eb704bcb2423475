/*
 * Adds up the cells each colour still lacks and weighs the sum against the wildcards left, then
 * words the result for the player.
 */
#include "puzzle/LostCause.h"

#include <algorithm>

namespace game {

int combo_out_of_reach(const std::array<ComboLeft, 3>& combos, int wildcards) {
    int first_short = 0, wildcards_wanted = 0;
    for (int i = 0; i < 3; ++i) {
        const ComboLeft& c = combos[static_cast<std::size_t>(i)];
        const int short_by = std::max(0, 3 * c.matches_needed - c.targets - c.cells);
        if (short_by > 0 && first_short == 0) first_short = i + 1;
        wildcards_wanted += short_by;
    }
    // Red short by 1 and blue by 2 with 2 wildcards: 3 > 2, so 1 (red) is returned.
    return wildcards_wanted > std::max(0, wildcards) ? first_short : 0;
}

std::string out_of_reach_text(int combo) {
    static constexpr const char* colours[] = {"red", "green", "blue"};
    const char* colour = combo >= 1 && combo <= 3 ? colours[combo - 1] : "matching";
    return std::string("Not enough ") + colour + " bottles left for the " + colour + " combo";
}

}  // namespace game
