/*
 * Runs invariant_problem on records that keep the rules, where it returns no value, and on records
 * that break one, where its text must contain the numbers or the field at odds. The records start
 * from with_levels or from a default SaveData, and a test then changes what its case is about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/SaveData.h"

namespace game {
namespace {

SaveData with_levels(std::vector<std::int32_t> stars) {
    SaveData data;
    // Read the size before the next line moves the list away: a moved-from vector has no size to
    // rely on.
    data.Levelunlocked = static_cast<std::int32_t>(stars.size());
    data.CurrentLevelStars = std::move(stars);
    data.IsUnlocked_Shopitem = std::vector<bool>{true, false};
    return data;
}

TEST(SaveData, InvariantsHoldForRecordsTheGameKeeps) {
    SaveData overdrawn = with_levels({3, 0, 1});
    overdrawn.Coins = -40;  // a skip bought below its price
    // A default record passes without a star list because no level is done; absent_stars below has
    // one level done, and its absent list then counts as 0 entries.
    for (const SaveData& data : {SaveData{}, with_levels({}), with_levels({0, 1, 2, 3}), overdrawn}) {
        EXPECT_EQ(invariant_problem(data), std::nullopt);
    }
}

TEST(SaveData, InvariantProblemsAreNamed) {
    struct Case {
        SaveData data;
        const char* problem;
    };
    SaveData more_levels = with_levels({1, 2});
    more_levels.Levelunlocked = 3;
    SaveData absent_stars;
    absent_stars.Levelunlocked = 1;
    SaveData negative = with_levels({});
    negative.Levelunlocked = -1;
    SaveData first_not_owned = with_levels({});
    first_not_owned.IsUnlocked_Shopitem = std::vector<bool>{false, true};
    const std::vector<Case> cases = {
        {more_levels, "CurrentLevelStars has 2 entries but Levelunlocked is 3"},
        {absent_stars, "CurrentLevelStars has 0 entries but Levelunlocked is 1"},
        {negative, "Levelunlocked is negative"},
        {with_levels({1, 4}), "CurrentLevelStars[1] is 4, not 0 to 3"},
        {with_levels({-1}), "CurrentLevelStars[0] is -1, not 0 to 3"},
        {first_not_owned, "IsUnlocked_Shopitem[0] is false"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = invariant_problem(c.data);
        ASSERT_TRUE(problem.has_value()) << c.problem;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
}

}  // namespace
}  // namespace game
