/*
 * Tests for how the score panels present a level's combo counts and their worth. A fixture builds
 * a small world anew for each test, and the tests share one level record: a test writes a
 * formation, counts and worths into it, then asks the score manager for texts or totals, or has
 * ScoreEvaluation fill and switch the panels. Results are read back from the panel texts, the
 * panels' active flags, a count of score events and the world's log.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/core/World.h"
#include "platform/ui/UiText.h"
#include "puzzle/ScoreManager.h"

namespace game {
namespace {

using Counts = std::array<std::int32_t, 3>;

// A level loader with one level and the three score panels: panel 1 with its
// text one level down, panels 2 and 3 with a text on each child.
struct ScoreScene : ::testing::Test {
    engine::World world;
    // These raw pointers refer to objects created in the world above; the fixture never deletes
    // them.
    LevelDatacontainer* record = nullptr;
    ScoreManager* scores = nullptr;
    std::array<engine::GameObject*, 3> panels{};
    engine::UiText* panel1_text = nullptr;
    int events = 0;

    void SetUp() override {
        world.log().set_echo(false);
        world.build([&] {
            auto& tiles = world.create("TileManager").add<TileManager>();
            auto& level = world.create("Level 1");
            record = &level.add<LevelDatacontainer>();
            tiles.Level.push_back(&level);
            scores = &world.create("ScoreManager").add<ScoreManager>();
            scores->TM = &tiles;
            // Counts score events, so a test can tell an evaluation that raised one from a call
            // that only returned a text.
            scores->scoreEvent.add([this] { ++events; });
            for (int p = 0; p < 3; ++p) {
                auto& panel = world.create("ScorePanel" + std::to_string(p + 1));
                panels[static_cast<std::size_t>(p)] = &panel;
                // The p > 0 test keeps panel 1 out of this loop: p = 1 gives panel 2 two children
                // and p = 2 gives panel 3 three, each starting as "old".
                for (int c = 1; c <= p + 1 && p > 0; ++c)
                    world.create("Combo " + std::to_string(c), &panel).add<engine::UiText>("old");
            }
            // Panel 1's text sits two levels down, under "Frame", so a lookup limited to direct
            // children would miss it.
            panel1_text = &world.create("Text", &world.create("Frame", panels[0])).add<engine::UiText>("old");
            scores->ScorePanel1 = panels[0];
            scores->ScorePanel2 = panels[1];
            scores->ScorePanel3 = panels[2];
        });
        world.tick(1.0 / 60);
    }

    // Overwrites the shared record without evaluating anything. FakeComboScore is not touched, so
    // a value set by a test stays through later calls.
    void level(FormationType formation, Counts counts, Counts worth) {
        record->formation = formation;
        record->_Combo1count = counts[0];
        record->_Combo2count = counts[1];
        record->_Combo3count = counts[2];
        record->_Combo1Score = worth[0];
        record->_Combo2Score = worth[1];
        record->_Combo3Score = worth[2];
    }
    // Panels count from 1 and children from 0; for panel 1 the child index is ignored.
    std::string text(int panel, int child = 0) const {
        if (panel == 1) return panel1_text->text;
        return panels[static_cast<std::size_t>(panel - 1)]
            ->child(static_cast<std::size_t>(child))
            ->get<engine::UiText>()
            ->text;
    }
    // One digit per panel in order, '1' for active: "010" means only panel 2 is on.
    std::string shown() const {
        std::string out;
        for (auto* p : panels) out += p->active_self() ? '1' : '0';
        return out;
    }
};

TEST_F(ScoreScene, OneComboFormationShowsTheComboTheLevelAsksFor) {
    struct Case {
        Counts counts, worth;
        const char* text;
    };
    // One non-zero count picks the combo and its worth, so {0, 4, 0} with {0, 7, 0} gives "4X7".
    // With all counts zero combo 1 is used, giving "0X6"; two non-zero counts give an empty text.
    const Case cases[] = {
        {{5, 0, 0}, {10, 0, 0}, "5X10"}, {{0, 4, 0}, {0, 7, 0}, "4X7"}, {{0, 0, 3}, {1, 2, 9}, "3X9"},
        {{0, 0, 0}, {6, 1, 1}, "0X6"},   {{2, 3, 0}, {1, 1, 0}, ""},    {{0, 2, 2}, {1, 1, 1}, ""},
    };
    for (const auto& c : cases) {
        level(FormationType::Combo1Formation, c.counts, c.worth);
        EXPECT_EQ(scores->Calculate_combo_formation1(), c.text);
    }
    level(FormationType::Combo1Formation, {5, 0, 0}, {10, 0, 0});
    scores->ScoreEvaluation();
    EXPECT_EQ(text(1), "5X10") << "panel 1's text may sit anywhere inside it";
    EXPECT_EQ(shown(), "100");
    // The six direct calls above raised no event; only ScoreEvaluation did.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(world.log().count("10"), 1u);
}

TEST_F(ScoreScene, TwoComboFormationShowsThePairOfCombosAskedFor) {
    struct Case {
        Counts counts;
        const char *first, *second;
    };
    // The two non-zero counts form the pair, lower combo first: {0, 2, 6} fills the children with
    // combos 2 and 3. Three non-zero counts are no pair, and both texts are then emptied rather
    // than left from the case before.
    const Case cases[] = {
        {{3, 2, 0}, "3X10", "2X20"},
        {{0, 2, 6}, "2X20", "6X30"},
        {{3, 0, 4}, "3X10", "4X30"},
        {{1, 1, 1}, "", ""},
    };
    for (const auto& c : cases) {
        level(FormationType::Combo1_Combo2formation, c.counts, {10, 20, 30});
        scores->ScoreEvaluation();
        EXPECT_EQ(text(2, 0), c.first);
        EXPECT_EQ(text(2, 1), c.second);
        EXPECT_EQ(scores->Calculate_combo_formation2(3), "");
    }
    EXPECT_EQ(shown(), "010");
    // One event per evaluation, including the last case with its empty texts.
    EXPECT_EQ(events, 4);
    EXPECT_EQ(world.log().count("3X10"), 2u) << "combo 1's text is logged before each child is written";
}

TEST_F(ScoreScene, ThreeComboFormationShowsAllThreeZerosIncluded) {
    level(FormationType::Combo1_2_3_formation, {2, 0, 1}, {10, 5, 30});
    scores->ScoreEvaluation();
    EXPECT_EQ(text(3, 0), "2X10");
    EXPECT_EQ(text(3, 1), "0X5");
    EXPECT_EQ(text(3, 2), "1X30");
    EXPECT_EQ(shown(), "001");
    EXPECT_EQ(events, 1);
    // The texts of a one- or two-combo formation do not apply to it.
    EXPECT_EQ(scores->Calculate_combo_formation1(), "");
    EXPECT_EQ(scores->Calculate_combo_formation2(1), "");
}

TEST_F(ScoreScene, FakeAndStarFormationsUsePanelOne) {
    level(FormationType::FakeFormation, {1, 1, 1}, {10, 10, 10});
    record->FakeComboScore = 150;
    scores->ScoreEvaluation();
    EXPECT_EQ(text(1), "150");
    EXPECT_EQ(shown(), "100");

    // Switched off by hand so that the "100" below proves star mode turns the panel on again.
    panels[0]->set_active(false);
    level(FormationType::StarMode, {0, 1, 2}, {0, 10, 10});
    scores->ScoreEvaluation();
    EXPECT_EQ(text(1), "150") << "star mode leaves the panel's text as it was";
    EXPECT_EQ(shown(), "100");
    EXPECT_EQ(events, 2);
    EXPECT_EQ(world.log().count("Fake combo score logic..wip"), 2u);
}

TEST_F(ScoreScene, AFormationOutsideOneToFiveChangesNothing) {
    for (int value : {0, 6, -1}) {
        level(static_cast<FormationType>(value), {5, 0, 0}, {10, 0, 0});
        scores->ScoreEvaluation();
    }
    // All panels start active, so "111" and "old" are the untouched set-up state.
    EXPECT_EQ(shown(), "111");
    EXPECT_EQ(text(1), "old");
    EXPECT_EQ(events, 0);
}

// What the panel's rows read: the combos its texts show and the total.
TEST_F(ScoreScene, TheRowsShowTheCombosOfTheTextsAndTheirTotal) {
    struct Case {
        FormationType formation;
        Counts counts;
        std::vector<int> combos;
        std::optional<std::int64_t> total;
    };
    // Totals add count times worth: {3, 0, 4} gives 3 * 10 + 4 * 30 = 150. The fake formation's
    // 150 comes from FakeComboScore instead. No total is distinct from a total of zero, and combo
    // 2 is listed in the three-combo case though its count is 0.
    const Case cases[] = {
        {FormationType::Combo1Formation, {0, 4, 0}, {2}, 80},
        {FormationType::Combo1Formation, {2, 3, 0}, {}, std::nullopt},  // an empty text: nothing to add up
        {FormationType::Combo1_Combo2formation, {3, 0, 4}, {1, 3}, 150},
        {FormationType::Combo1_Combo2formation, {1, 1, 1}, {}, std::nullopt},
        {FormationType::Combo1_2_3_formation, {2, 0, 1}, {1, 2, 3}, 50},
        {FormationType::FakeFormation, {1, 1, 1}, {}, 150},
        {FormationType::StarMode, {0, 1, 2}, {}, std::nullopt},
        {static_cast<FormationType>(6), {5, 0, 0}, {}, std::nullopt},
    };
    record->FakeComboScore = 150;
    for (const auto& c : cases) {
        // No ScoreEvaluation is needed here: both getters follow the record as it stands.
        level(c.formation, c.counts, {10, 20, 30});
        EXPECT_EQ(scores->shown_combos(), c.combos) << static_cast<int>(c.formation);
        EXPECT_EQ(scores->total_score(), c.total) << static_cast<int>(c.formation);
    }
    // Asked matches times their worth may pass what 32 bits hold.
    level(FormationType::Combo1_2_3_formation, {2147483647, 2147483647, 0}, {2147483647, 1, 0});
    // The first operand is made 64-bit so that the expected product does not itself overflow int.
    EXPECT_EQ(scores->total_score(), std::int64_t{2147483647} * 2147483647 + 2147483647);
}

// The second manager is added after the first has taken the place, and the world is ticked before
// the check that one is left.
TEST_F(ScoreScene, ASecondScoreManagerRemovesItselfAndTheFirstKeepsThePlace) {
    world.create("Second").add<ScoreManager>();
    world.tick(1.0 / 60);
    world.tick(1.0 / 60);
    EXPECT_EQ(ScoreManager::instance(world), scores);
    EXPECT_EQ(world.find_all<ScoreManager>(true).size(), 1u);
}

}  // namespace
}  // namespace game
