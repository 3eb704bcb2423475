/*
 * Tests the rules for a whole set of levels on made-up measurements, with no level played. Each
 * case starts from a fresh Set that keeps the rules, changes a few values, and names the levels
 * that must then have a problem. A change is kept small enough not to break a second rule, because
 * the test also compares the number of problems.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "tools/levelcheck/SetRules.h"

namespace levelcheck {
namespace {

// Sixty levels of three lanes: the first twenty short, the rest 25 s, 30 s,
// 35 s and 40 s a group, and harder by a point a level within a group.
struct Set {
    std::vector<game::LevelSpec> levels = std::vector<game::LevelSpec>(60);
    std::vector<LevelMeasure> measures = std::vector<LevelMeasure>(60);
    // Level seconds by group of ten are 3, 4, 25, 30, 35 and 40, so the set takes 1370 s, above
    // the 20 minutes (1200 s) it needs.
    Set() {
        for (std::size_t i = 0; i < 60; ++i) {
            levels[i].activelanes = game::Activelanes::three;
            const int group = static_cast<int>(i) / 10;
            measures[i].seconds = i < 20 ? 3.0 + group : 25.0 + 5 * (group - 2);
            measures[i].difficulty = static_cast<double>(i % 10);
        }
    }
};

// The problems, by level number.
std::map<int, std::string> problems_of(const Set& s) {
    std::map<int, std::string> out;
    const auto problems = set_problems(s.levels, s.measures);
    for (std::size_t i = 0; i < problems.size(); ++i)
        if (!problems[i].empty()) out[static_cast<int>(i) + 1] = problems[i];
    return out;
}

TEST(SetRules, NamesTheLevelThatBreaksEachRule) {
    struct Case {
        const char* name;
        std::function<void(Set&)> change;
        std::map<int, std::string> says;  // level: a part of its problem
    };
    const Case cases[] = {
        {"a set that keeps every rule", [](Set&) {}, {}},
        {"a short level after 20",
         [](Set& s) { s.measures[24].seconds = 19.9; },
         {{25, "takes 19.9 s of play, under 20.0 s"}}},
        {"a group no longer than the one before",
         [](Set& s) {
             // Ten levels of 30 s make 300 s, equal to the group before; the set still takes 1320
             // s, so the 20-minute rule stays quiet.
             for (int i = 40; i < 50; ++i) s.measures[static_cast<std::size_t>(i)].seconds = 30;
         },
         {{50, "its group takes 300.0 s, no longer than the one before (300.0 s)"}}},
        {"a set under 20 minutes",
         [](Set& s) {
             // The whole-number division gives the groups 21, 21.5, 22 and 22.5 s a level: each is
             // longer than the last and above 20 s, yet the set comes to 940 s.
             for (std::size_t i = 20; i < 60; ++i) s.measures[i].seconds = 20 + 0.5 * static_cast<double>(i / 10);
         },
         {{60, "the levels take"}}},
        {"a rest of three lanes, then harder than before it", [](Set& s) { s.measures[34].difficulty = 1; }, {}},
        {"a rest of two lanes",
         [](Set& s) {
             s.measures[34].difficulty = 1;
             s.levels[34].activelanes = game::Activelanes::Two;
         },
         {{35, "a rest with 2 lanes"}}},
        {"a level after a rest no harder than the one before the rest",
         [](Set& s) {
             // Level 34 has difficulty 3, level 35 rests at 1, and level 36 at 2.5 does not climb
             // back above the 3.
             s.measures[34].difficulty = 1;
             s.measures[35].difficulty = 2.5;
         },
         {{36, "after a rest, not above the 3.0 before it"}}},
        {"two rests in a group",
         [](Set& s) {
             s.measures[32].difficulty = 0.5;
             s.measures[36].difficulty = 0.5;
         },
         {{37, "a second rest in its group"}}},
        {"the first level of a group easier than the last of the one before",
         [](Set& s) { s.measures[30].difficulty = 0; },
         {}},
        {"levels 1 to 20 follow what they teach", [](Set& s) { s.measures[12].difficulty = 0; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set s;
        c.change(s);
        const auto problems = problems_of(s);
        // Equal sizes catch a problem on a level the case does not name.
        EXPECT_EQ(problems.size(), c.says.size());
        for (const auto& [level, says] : c.says) {
            // Stops here if the level is missing, since at() below would throw.
            ASSERT_TRUE(problems.count(level)) << "level " << level;
            EXPECT_NE(problems.at(level).find(says), std::string::npos) << problems.at(level);
        }
    }
}

}  // namespace
}  // namespace levelcheck
