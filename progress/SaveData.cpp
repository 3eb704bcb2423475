/*
 * Checks a record without changing it and returns the first broken rule as text, so later faults
 * stay unreported until earlier ones are gone.
 */
#include "progress/SaveData.h"

namespace game {

std::optional<std::string> invariant_problem(const SaveData& data) {
    // Must come before the size comparison, where a negative count cast to size_t would become
    // huge.
    if (data.Levelunlocked < 0) return "Levelunlocked is negative";
    const std::size_t stars = data.CurrentLevelStars ? data.CurrentLevelStars->size() : 0;
    if (stars != static_cast<std::size_t>(data.Levelunlocked))
        return "CurrentLevelStars has " + std::to_string(stars) + " entries but Levelunlocked is " +
               std::to_string(data.Levelunlocked);
    for (std::size_t i = 0; i < stars; ++i) {
        const std::int32_t rating = (*data.CurrentLevelStars)[i];
        if (rating < 0 || rating > 3)
            return "CurrentLevelStars[" + std::to_string(i) + "] is " + std::to_string(rating) + ", not 0 to 3";
    }
    // An absent or empty ownership list passes.
    if (data.IsUnlocked_Shopitem && !data.IsUnlocked_Shopitem->empty() && !data.IsUnlocked_Shopitem->front())
        return "IsUnlocked_Shopitem[0] is false, but the first character is always owned";
    return std::nullopt;
}

}  // namespace game
