#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelFile.h"
#include "levels/LevelNames.h"
#include "levels/TutorialPanels.h"

namespace game {
namespace {

const std::filesystem::path assets = std::filesystem::path(BL_SOURCE_DIR) / "assets";

// The formation display shows _Combo1, _Combo2, _Combo3 in turn: on a
// shipped level they are the pictures of the colours it asks for, in order.
TEST(ShippedGoals, TheFormationShowsThePicturesOfTheCombosAskedFor) {
    std::vector<std::string> errors;
    const auto levels = load_levels(assets, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (const auto& l : levels) {
        const int kinds = l.formation == FormationType::Combo1Formation          ? 1
                          : l.formation == FormationType::Combo1_Combo2formation ? 2
                          : l.formation == FormationType::Combo1_2_3_formation   ? 3
                                                                                 : 0;
        const std::int32_t counts[] = {l._Combo1count, l._Combo2count, l._Combo3count};
        const std::string* pictures[] = {&l._Combo1, &l._Combo2, &l._Combo3};
        int shown = 0;
        for (int c = 0; c < 3 && shown < kinds; ++c) {
            if (counts[c] == 0) continue;
            EXPECT_EQ(*pictures[shown], std::string(level_names::colours[c]) + "ComboPicture")
                << l.file << ": picture " << shown + 1;
            ++shown;
        }
    }
}

// Each shipped tutorial teaches on a level of its own, in the order the
// levels come.
TEST(ShippedGoals, EveryPanelButTheBombsIsShownOnceByALevel) {
    std::vector<std::string> errors;
    TutorialPanels panels;
    const auto levels = load_levels(assets, errors, &panels);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels[0].TutorialPaneltoShow, "ThrowTutorial") << "level 1 teaches the throw";
    for (const auto& panel : panels.panels) {
        int shown_by = 0;
        for (const auto& l : levels) shown_by += l.ShowTutorial && l.TutorialPaneltoShow == panel.name;
        // No shipped level plays with bombs yet.
        EXPECT_EQ(shown_by, panel.name == "BombTutorial" ? 0 : 1) << panel.name;
    }
}

}  // namespace
}  // namespace game
