/*
 * Checks the level table's two text functions on hand-built levels and pages, with no game
 * running. The level helper fills a spec that tests then adjust by index, and new_in_level is
 * asked about one index at a time against the levels before it.
 */
#include <gtest/gtest.h>

#include "tools/levelcheck/LevelTable.h"

namespace levelcheck {
namespace {

// The bottle count is taken before the vector is moved from; the other way round it would be read
// from a moved-from vector.
game::LevelSpec level(game::Activelanes lanes, game::Hearts hearts, std::vector<std::string> bottles) {
    game::LevelSpec l;
    l.activelanes = lanes;
    l.heart = hearts;
    l.formation = game::FormationType::Combo1Formation;
    l.NoOfShootableBottles = static_cast<int>(bottles.size());
    l.Shootables_for_CURRENT_lvl = std::move(bottles);
    l._Combo1count = 1;
    l.targets = {{"Red", 4, {0, 0.4f}}};
    return l;
}

TEST(LevelTable, NamesWhatEachLevelShowsFirst) {
    std::vector<game::LevelSpec> levels = {
        level(game::Activelanes::one, game::Hearts::No_hearts, {"Red", "Red"}),
        level(game::Activelanes::one, game::Hearts::No_hearts, {"Red", "Red"}),
        level(game::Activelanes::three, game::Hearts::two_hearts, {"Red", "Green", "Blue"}),
        level(game::Activelanes::three, game::Hearts::two_hearts, {"Red", "Green"}),
    };
    levels[3].isMovableLevel = true;
    levels[3].speed = 0.06f;
    levels[3].targets.push_back({"wildcard", 3, {0, 0.4f}});
    levels[3]._Combo2count = 1;
    using Words = std::vector<std::string>;
    // Nothing comes before level 0, so even its plainest traits count as new.
    EXPECT_EQ(new_in_level(levels, 0),
              (Words{"1 lane", "2 bottles", "Combo1Formation", "mismatches free", "red bottles"}));
    EXPECT_EQ(new_in_level(levels, 1), Words{});
    EXPECT_EQ(new_in_level(levels, 2),
              (Words{"3 bottles", "3 lanes", "blue bottles", "green bottles", "two colours in turn", "two hearts"}));
    // Three lanes and two bottles were shown earlier, so they are left out. One combo of each of
    // two kinds makes "2 combos".
    EXPECT_EQ(new_in_level(levels, 3), (Words{"moving", "wildcard", "2 combos"}));
}

TEST(LevelTable, ReplacesOnlyTheTextBetweenItsMarkers) {
    const std::string page =
        "# Levels\n<!-- level table: written by levelcheck -->\nold\n<!-- end of level table -->\nafter\n";
    EXPECT_EQ(page_with_table(page, "| new |\n"),
              "# Levels\n<!-- level table: written by levelcheck -->\n| new |\n<!-- end of level table -->\nafter\n");
    // An empty result tells the caller that the page has no place for the table.
    EXPECT_EQ(page_with_table("no markers", "| new |\n"), "");
}

}  // namespace
}  // namespace levelcheck
