/*
 * Brings a save record back within bounds in place and returns one line of text per reported
 * change. The steps share the record and their order matters: the completed-level count is settled
 * first, the star list is then sized to it, and only then are the ratings checked. The ownership
 * list and selected character stand apart from that chain.
 */
#include "progress/SaveDataRepair.h"

#include <algorithm>

namespace game {
namespace {

using Lines = std::vector<std::string>;

void repair_levels_done(SaveData& data, const SaveDataBounds& bounds, Lines& lines) {
    const std::int32_t read = data.Levelunlocked;
    // max_list_entries_kept limits the count even when bounds.levels is negative, which means no
    // level limit is given. This also limits how far the star list can grow. With a limit of 60
    // levels, assuming the cap is no lower, 75 becomes 60; -2 becomes 0.
    std::int32_t most = max_list_entries_kept;
    if (bounds.levels >= 0) most = std::min(most, bounds.levels);
    if (read < 0) {
        data.Levelunlocked = 0;
        lines.push_back("Save data: Levelunlocked is " + std::to_string(read) + "; counted as 0");
    } else if (read > most) {
        data.Levelunlocked = most;
        lines.push_back("Save data: Levelunlocked is " + std::to_string(read) + " but the game has " +
                        std::to_string(most) + " levels; counted as " + std::to_string(most));
    }
}

void repair_star_list(SaveData& data, Lines& lines) {
    // Creates the list even for 0 completed levels, because repair_ratings() dereferences it
    // without a check. That case adds no line.
    if (!data.CurrentLevelStars) data.CurrentLevelStars.emplace();
    std::vector<std::int32_t>& stars = *data.CurrentLevelStars;
    // The cast relies on repair_levels_done() having removed negative counts; -1 would ask for an
    // enormous list.
    const std::size_t needed = static_cast<std::size_t>(data.Levelunlocked);
    if (stars.size() < needed) {
        lines.push_back("Save data: CurrentLevelStars has " + std::to_string(stars.size()) + " entries for " +
                        std::to_string(needed) + " completed levels; the missing ratings count as 0");
        stars.resize(needed, 0);
    } else if (stars.size() > needed) {
        // Ratings of levels not completed yet mean nothing and would be
        // taken for the next completions' ratings.
        lines.push_back("Save data: CurrentLevelStars has " + std::to_string(stars.size()) + " entries for " +
                        std::to_string(needed) + " completed levels; the first " + std::to_string(needed) +
                        " are kept");
        stars.resize(needed);
    }
}

// A rating is 0 to 3 stars; anything else would be paid out or summed as it stands.
void repair_ratings(SaveData& data, Lines& lines) {
    // Counts all the repairs but quotes only the first, so a badly damaged list gives one line. A
    // 7 at index 2 reads "level 3 had 7, now 3".
    std::size_t mended = 0;
    std::string first;
    for (std::size_t i = 0; i < data.CurrentLevelStars->size(); ++i) {
        std::int32_t& rating = (*data.CurrentLevelStars)[i];
        if (rating >= 0 && rating <= 3) continue;
        const std::int32_t held = std::clamp<std::int32_t>(rating, 0, 3);
        if (mended++ == 0)
            first =
                "level " + std::to_string(i + 1) + " had " + std::to_string(rating) + ", now " + std::to_string(held);
        rating = held;
    }
    if (mended > 0)
        lines.push_back("Save data: " + std::to_string(mended) + " star rating(s) outside 0 to 3 were held to it (" +
                        first + ")");
}

void repair_ownership_list(SaveData& data, Lines& lines) {
    // An absent list stays absent here, unlike the star list; a present one is only shortened, and
    // its kept entries are unchanged.
    if (!data.IsUnlocked_Shopitem ||
        data.IsUnlocked_Shopitem->size() <= static_cast<std::size_t>(max_list_entries_kept))
        return;
    lines.push_back("Save data: IsUnlocked_Shopitem has " + std::to_string(data.IsUnlocked_Shopitem->size()) +
                    " entries; the first " + std::to_string(max_list_entries_kept) + " are kept");
    data.IsUnlocked_Shopitem->resize(static_cast<std::size_t>(max_list_entries_kept));
}

void repair_selected_character(SaveData& data, const SaveDataBounds& bounds, Lines& lines) {
    const std::int32_t selected = data.LastSelecteditemIndex;
    // A character count of 0 or less turns this check off. With 8 characters, 0 to 7 are kept,
    // while 8 and -1 go back to 0.
    if (bounds.characters <= 0 || (selected >= 0 && selected < bounds.characters)) return;
    lines.push_back("Save data: the selected character " + std::to_string(selected) + " does not exist (" +
                    std::to_string(bounds.characters) + " characters); character 0 is selected");
    data.LastSelecteditemIndex = 0;
}

}  // namespace

std::vector<std::string> repair_save_data(SaveData& data, const SaveDataBounds& bounds) {
    Lines lines;
    repair_levels_done(data, bounds, lines);
    repair_star_list(data, lines);
    repair_ratings(data, lines);
    repair_ownership_list(data, lines);
    repair_selected_character(data, bounds, lines);
    return lines;
}

}  // namespace game
