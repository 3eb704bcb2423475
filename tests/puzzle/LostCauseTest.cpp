/*
 * Checks the rule that decides whether a level can still be completed, and the message shown when
 * it cannot. Each match takes three bottles of one colour, counted from the targets left and the
 * cells already waiting, with wildcards filling gaps. The result is the number of the first combo
 * that falls short, or 0.
 */
#include <gtest/gtest.h>

#include "puzzle/LostCause.h"

namespace game {
namespace {

struct Situation {
    const char* name;
    std::array<ComboLeft, 3> combos;  // matches needed, targets, cells
    // Shared by all three combos, so one spent on red is gone for green.
    int wildcards;
    // 1 is red, 2 green, 3 blue, and 0 means that everything can still be completed.
    int out_of_reach;
};

class OutOfReach : public ::testing::TestWithParam<Situation> {};

TEST_P(OutOfReach, NamesTheFirstComboTheLevelCanNoLongerComplete) {
    const Situation& s = GetParam();
    EXPECT_EQ(combo_out_of_reach(s.combos, s.wildcards), s.out_of_reach);
}

// Two matches need 2 * 3 = 6, so 5 targets fall short, while 4 targets and 2 cells suffice.
INSTANTIATE_TEST_SUITE_P(
    Situations, OutOfReach,
    ::testing::Values(Situation{"JustEnoughTargets", {{{1, 3, 0}, {}, {}}}, 0, 0},
                      Situation{"OneShort", {{{1, 2, 0}, {}, {}}}, 0, 1},
                      Situation{"CellsWaitingCount", {{{1, 1, 2}, {}, {}}}, 0, 0},
                      Situation{"AWildcardFillsTheGap", {{{1, 2, 0}, {}, {}}}, 1, 0},
                      // One wildcard serves one colour only.
                      Situation{"AWildcardServesOneColourOnly", {{{1, 2, 0}, {1, 2, 0}, {}}}, 1, 1},
                      Situation{"TwoWildcardsServeBoth", {{{1, 2, 0}, {1, 2, 0}, {}}}, 2, 0},
                      Situation{"GreenShortNamesGreen", {{{1, 5, 0}, {2, 5, 0}, {}}}, 0, 2},
                      Situation{"BlueShortAfterAMismatchTookItsCells", {{{0, 0, 0}, {0, 0, 0}, {1, 1, 0}}}, 0, 3},
                      Situation{"CountedCombosNeedNothing", {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, 0, 0},
                      // Spare targets of one colour never stand in for another.
                      Situation{"OtherColoursDoNotHelp", {{{1, 0, 0}, {0, 30, 0}, {0, 30, 0}}}, 0, 1},
                      Situation{"TwoMatchesNeedSix", {{{2, 5, 0}, {}, {}}}, 0, 1},
                      Situation{"TwoMatchesWithSix", {{{2, 4, 2}, {}, {}}}, 0, 0}),
    [](const ::testing::TestParamInfo<Situation>& info) { return std::string(info.param.name); });

TEST(OutOfReachText, NamesTheColourTwice) {
    EXPECT_EQ(out_of_reach_text(1), "Not enough red bottles left for the red combo");
    EXPECT_EQ(out_of_reach_text(2), "Not enough green bottles left for the green combo");
    EXPECT_EQ(out_of_reach_text(3), "Not enough blue bottles left for the blue combo");
}

}  // namespace
}  // namespace game
