#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "levels/LevelNames.h"
#include "tests/levels/ShippedLevels.h"

namespace game {
namespace {

std::vector<LevelSpec> shipped() {
    return test::shipped_levels();
}

std::set<std::string> colours_in_hand(const LevelSpec& l) {
    // Clamped so that the range below cannot run past the end of the list. The set drops repeats:
    // two bottles from a list of Red, Red, Blue give only Red, so its size counts colours, not
    // bottles.
    const auto n =
        std::min<std::size_t>(static_cast<std::size_t>(l.NoOfShootableBottles), l.Shootables_for_CURRENT_lvl.size());
    return {l.Shootables_for_CURRENT_lvl.begin(), l.Shootables_for_CURRENT_lvl.begin() + static_cast<long>(n)};
}

// A thing a player meets in a level, and the panel that explains it. The
// first level's panel stands for what every level has: the throw, one lane,
// one combo, mismatches that cost nothing.
struct Mechanic {
    const char* name;
    std::function<bool(const LevelSpec&)> in;
    const char* panel;
};

const std::vector<Mechanic>& mechanics() {
    // Names must differ, since AtMostOneNewThingPerLevel remembers mechanics by name and would
    // take two entries sharing one for the same thing. Panels may repeat, as ThrowTutorial does.
    static const std::vector<Mechanic> all = {
        {"one lane", [](const LevelSpec& l) { return l.activelanes == Activelanes::one; }, "ThrowTutorial"},
        {"two lanes", [](const LevelSpec& l) { return l.activelanes == Activelanes::Two; }, "LanesTutorial"},
        {"free mismatches", [](const LevelSpec& l) { return l.heart == Hearts::No_hearts; }, "ThrowTutorial"},
        {"two hearts", [](const LevelSpec& l) { return l.heart == Hearts::two_hearts; }, "HeartsTutorial"},
        {"no mismatch allowed", [](const LevelSpec& l) { return l.heart == Hearts::cant_use_hearts; },
         "NoMismatchTutorial"},
        {"one-combo formation", [](const LevelSpec& l) { return l.formation == FormationType::Combo1Formation; },
         "ThrowTutorial"},
        {"two-combo formation", [](const LevelSpec& l) { return l.formation == FormationType::Combo1_Combo2formation; },
         "PairFormationTutorial"},
        {"three-combo formation", [](const LevelSpec& l) { return l.formation == FormationType::Combo1_2_3_formation; },
         "TrioFormationTutorial"},
        {"fixed score", [](const LevelSpec& l) { return l.formation == FormationType::FakeFormation; },
         "FakeFormationTutorial"},
        {"star mode", [](const LevelSpec& l) { return l.formation == FormationType::StarMode; }, "StarModeTutorial"},
        {"more than one combo", [](const LevelSpec& l) { return l._Combo1count + l._Combo2count + l._Combo3count > 1; },
         "ComboTutorial"},
        {"two colours in the hand", [](const LevelSpec& l) { return colours_in_hand(l).size() >= 2; },
         "TwoBottlesTutorial"},
        {"three bottles", [](const LevelSpec& l) { return l.NoOfShootableBottles == 3; }, "ThreeBottlesTutorial"},
        {"switch buttons", [](const LevelSpec& l) { return l.BottleSwitch; }, "SwitchTutorial"},
        {"wildcard",
         [](const LevelSpec& l) {
             return std::any_of(l.targets.begin(), l.targets.end(),
                                [](const TargetSpec& t) { return t.colour == level_names::wildcard; });
         },
         "WildcardTutorial"},
        {"moving formation", [](const LevelSpec& l) { return l.isMovableLevel; }, "MovingTutorial"},
        {"mystery bottle", [](const LevelSpec& l) { return l.MysteryBottle; }, "MysteryTutorial"},
    };
    return all;
}

// Lanes open in order: one, Two, three, four, Five, Seven.
int lane_step(Activelanes lanes) {
    // Callers compare this and add one to it, so it relies on the enumerators having consecutive
    // values in opening order.
    return static_cast<int>(lanes);
}

bool shows(const LevelSpec& l, const std::string& panel) {
    // The flag counts as well as the name: a panel named while ShowTutorial is off is not shown.
    return l.ShowTutorial && l.TutorialPaneltoShow == panel;
}

TEST(LevelIntroduction, EveryMechanicFirstAppearsWithItsPanel) {
    const auto levels = shipped();
    for (const Mechanic& m : mechanics()) {
        const auto first = std::find_if(levels.begin(), levels.end(), m.in);
        ASSERT_NE(first, levels.end()) << "no level has " << m.name;
        EXPECT_TRUE(shows(*first, m.panel))
            << first->file << " brings in " << m.name << " but shows "
            << (first->ShowTutorial ? first->TutorialPaneltoShow : "no panel") << ", not " << m.panel;
    }
}

// Past two lanes no panel is needed, but a level opens at most one lane
// count more than any level before it, and only after the lanes panel.
TEST(LevelIntroduction, LanesGrowOneStepAtATime) {
    const auto levels = shipped();
    // Starting from 0 holds the first level to step 1. After steps 1, 2, 2 a level at step 3
    // passes, while 1 followed by 3 fails, as 3 exceeds 1 + 1.
    int most = 0;
    bool lanes_explained = false;
    for (const auto& l : levels) {
        const int step = lane_step(l.activelanes);
        if (step > most) {
            EXPECT_LE(step, most + 1) << l.file << " opens more than one lane count at once";
            if (step > lane_step(Activelanes::Two)) {
                EXPECT_TRUE(lanes_explained) << l.file << " opens more lanes before the lanes panel";
            }
            most = step;
        }
        // Updated after the check, so a level cannot open more lanes on the strength of its own
        // panel.
        lanes_explained = lanes_explained || shows(l, "LanesTutorial");
    }
}

// After the first level, each level brings in at most one new thing, so a
// new player learns them one at a time.
TEST(LevelIntroduction, AtMostOneNewThingPerLevel) {
    const auto levels = shipped();
    std::set<std::string> met;
    int most_lanes = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::vector<std::string> fresh;
        for (const Mechanic& m : mechanics())
            if (m.in(levels[i]) && !met.count(m.name)) fresh.push_back(m.name);
        const int lanes = lane_step(levels[i].activelanes);
        // Compared with the running maximum, not with met, so each further widening is a new thing
        // again. One and two lanes are left to the table; counting them here too would count them
        // twice.
        if (lanes > most_lanes && lanes > lane_step(Activelanes::Two)) fresh.push_back("more lanes");
        most_lanes = std::max(most_lanes, lanes);
        // The first level may bring in several things at once, but they still go into met below.
        if (i > 0) {
            std::string all;
            for (const auto& f : fresh) all += " " + f;
            EXPECT_LE(fresh.size(), 1u) << levels[i].file << " brings in" << all;
        }
        for (const auto& f : fresh) met.insert(f);
    }
}

// A rule of play a level cannot be won without, and the panel that says
// it. A level needs the mixing rule once its hand holds two colours that
// each have a target to hit: two cells of different colours in the puzzle
// are a mismatch, and mixing them in turn, as the hand offers them, loses
// the targets both cells came from.
struct Rule {
    const char* name;
    std::function<bool(const LevelSpec&)> needed;
    const char* panel;
};

bool hittable(const LevelSpec& l, const std::string& colour) {
    return std::any_of(l.targets.begin(), l.targets.end(),
                       [&](const TargetSpec& t) { return t.colour == colour || t.colour == level_names::wildcard; });
}

const std::vector<Rule>& rules() {
    static const std::vector<Rule> all = {
        {"two colours mix in the puzzle",
         [](const LevelSpec& l) {
             const auto hand = colours_in_hand(l);
             return std::count_if(hand.begin(), hand.end(), [&](const std::string& c) { return hittable(l, c); }) >= 2;
         },
         "TwoBottlesTutorial"},
        {"a mismatch costs a heart", [](const LevelSpec& l) { return l.heart == Hearts::two_hearts; },
         "HeartsTutorial"},
        {"a mismatch loses", [](const LevelSpec& l) { return l.heart == Hearts::cant_use_hearts; },
         "NoMismatchTutorial"},
        {"the end line", [](const LevelSpec& l) { return l.isMovableLevel; }, "MovingTutorial"},
        {"the switch", [](const LevelSpec& l) { return l.BottleSwitch; }, "SwitchTutorial"},
    };
    return all;
}

// Judged by the hand and the target colours alone: by the time a level
// needs a rule, it or a level before it has shown the panel that says it.
TEST(LevelIntroduction, NoLevelNeedsARuleBeforeItsPanelSaysIt) {
    std::set<std::string> shown;
    for (const auto& l : shipped()) {
        if (l.ShowTutorial) shown.insert(l.TutorialPaneltoShow);
        for (const Rule& r : rules()) {
            if (!r.needed(l)) continue;
            EXPECT_TRUE(shown.count(r.panel)) << l.file << " needs " << r.name << " before " << r.panel;
        }
    }
}

}  // namespace
}  // namespace game
