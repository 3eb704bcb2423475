// The stars a player sees on the level-complete panel and on the level
// selection are the ones recorded and paid for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/LevelSelectionPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/InteractionGroup.h"
#include "platform/ui/UiText.h"
#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

LevelPlan red_level(Hearts heart) {
    LevelPlan level;
    level.targets = stacked("Red", 4, 3);
    level.heart = heart;
    level.combos = {1, 0, 0};
    return level;
}

// The panel lights its stars one by one: this waits until it has told all.
void win(PlayScene& s) {
    for (int i = 0; i < 3; ++i) s.add_cell("Red");
    s.run_seconds(1);
    ASSERT_TRUE(s.gm->level_complete());
    s.run_seconds(2);
}

int stars_shown(const PlayScene& s) {
    int n = 0;
    for (const engine::GameObject* star : s.stars) n += star->active_self() ? 1 : 0;
    return n;
}

int recorded(const PlayScene& s, int level) {
    return s.save->mysavedata.CurrentLevelStars->at(static_cast<std::size_t>(level));
}

// A level without hearts to use records three stars; its panel shows three,
// whether it was opened on its own (as from the level selection) or reached
// through Next from a level won with two.
struct PanelCase {
    const char* name;
    bool through_next;
};

class PanelStars : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelStars, ShowTheRatingRecordedForThisCompletion) {
    const bool through_next = GetParam().through_next;
    PlayScene s({red_level(Hearts::two_hearts), red_level(Hearts::cant_use_hearts)},
                {.start_level = through_next ? 0 : 1});
    s.run_frames(1);
    if (through_next) {
        s.gm->HeartSystem();  // a mismatch's cost: two stars
        win(s);
        EXPECT_EQ(stars_shown(s), 2);
        EXPECT_EQ(recorded(s, 0), 2);
        s.parts.next_button->click();
        s.run_frames(1);
        ASSERT_EQ(s.tiles->currentLevel_toLoad, 1);
        EXPECT_EQ(stars_shown(s), 0);
    }
    win(s);
    EXPECT_EQ(stars_shown(s), 3);
    EXPECT_EQ(s.star_group->local_scale(), (engine::Vec2{1, 1}));
    if (through_next) {
        EXPECT_EQ(recorded(s, 1), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Opened, PanelStars,
                         ::testing::Values(PanelCase{"OnItsOwn", false}, PanelCase{"ThroughNext", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Back on the level selection after a first win and after an improved
// replay, the level's button shows what was just recorded.
// The panel tells the result in turn: the stars one by one, each with its
// own sound, then the coins counted up; a tap tells the rest at once.
// The level's last combo is seen counted before the complete panel comes
// over the field: the panel stays unseen a moment, then fades in.
TEST(PanelCountIn, TheLastComboIsSeenCountedBeforeThePanelComesIn) {
    PlayScene s({red_level(Hearts::cant_use_hearts), red_level(Hearts::cant_use_hearts)});
    s.run_frames(1);
    for (int i = 0; i < 3; ++i) s.add_cell("Red");
    for (int frame = 0; frame < 120 && !s.gm->level_complete(); ++frame) s.run_frames(1);
    ASSERT_TRUE(s.gm->level_complete());
    const auto* group = s.parts.level_complete_panel.get()->get<engine::InteractionGroup>();
    const engine::UiText* count = s.world.find_by_name("RedComboText", true)->get<engine::UiText>();
    s.run_frames(20);
    EXPECT_EQ(group->alpha, 0) << "the panel came over the last combo's count at once";
    EXPECT_EQ(count->text, "1/1");
    s.run_frames(30);
    EXPECT_EQ(group->alpha, 1) << "the panel has come in";
}

TEST(PanelCountIn, LightsTheStarsOneByOneThenCountsTheCoinsUp) {
    PlayScene s({red_level(Hearts::cant_use_hearts), red_level(Hearts::cant_use_hearts)});
    s.run_frames(1);
    s.tiles->current_level_data()->CoinsOnLevelComplete = 10;
    for (int i = 0; i < 3; ++i) s.add_cell("Red");
    for (int frame = 0; frame < 120 && !s.gm->level_complete(); ++frame) s.run_frames(1);
    ASSERT_TRUE(s.gm->level_complete());
    std::vector<int> lit;  // the stars shown, each time that changes
    std::vector<std::string> heard;
    std::vector<std::string> coins;
    for (int frame = 0; frame < 150; ++frame) {
        const int n = stars_shown(s);
        if (lit.empty() || lit.back() != n) lit.push_back(n);
        for (const char* clip : {"star_1", "star_2", "star_3"})
            if (s.effects_played(clip) > static_cast<int>(std::count(heard.begin(), heard.end(), clip)))
                heard.emplace_back(clip);
        // The coins are paid after the panel opens, in a first frame drawn
        // wholly faded; they read 0 from the next.
        const std::string& text = s.parts.coins_paid_text->text;
        if (frame > 0 && (coins.empty() || coins.back() != text)) coins.push_back(text);
        s.run_frames(1);
    }
    EXPECT_EQ(lit, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(heard, (std::vector<std::string>{"star_1", "star_2", "star_3"}));
    ASSERT_GE(coins.size(), 4u) << "counted up, not shown at once";
    EXPECT_EQ(coins.front(), "0");
    EXPECT_EQ(coins.back(), "30");
    EXPECT_TRUE(std::is_sorted(coins.begin(), coins.end(),
                               [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); }));

    // Next level, won again: a tap on the panel shows it all, silently.
    s.parts.next_button->click();
    s.run_frames(1);
    s.tiles->current_level_data()->CoinsOnLevelComplete = 10;
    for (int i = 0; i < 3; ++i) s.add_cell("Red");
    for (int frame = 0; frame < 120 && !s.gm->level_complete(); ++frame) s.run_frames(1);
    ASSERT_TRUE(s.gm->level_complete());
    s.run_frames(2);
    s.tap_at({0, 0});
    s.run_frames(2);
    EXPECT_EQ(stars_shown(s), 3);
    EXPECT_EQ(s.parts.coins_paid_text->text, "30");
    EXPECT_EQ(s.effects_played("star_1"), 1);
}

TEST(LevelSelectionStars, FollowAWinAndAnImprovedReplayAtOnce) {
    PlayScene s({red_level(Hearts::two_hearts), red_level(Hearts::two_hearts)}, {.start_level = -1});
    s.run_frames(1);
    engine::GameObject& button = s.parts.level_buttons[0]->game_object();
    engine::GameObject& holder = *LevelSelectionPanel::star_holder_of(button);
    auto button_stars = [&holder] {
        int n = 0;
        for (const engine::GameObject* star : holder.children()) n += star->active_self() ? 1 : 0;
        return n;
    };
    auto play_level_one = [&](int mismatches) {
        s.parts.level_buttons[0]->click();
        s.run_frames(1);
        ASSERT_FALSE(s.parts.select_screen->active_self());
        for (int i = 0; i < mismatches; ++i) s.gm->HeartSystem();
        win(s);
        s.parts.complete_levels_button->click();  // back to the levels
        s.run_frames(1);
        ASSERT_TRUE(s.parts.select_screen->active_self());
    };
    EXPECT_EQ(button_stars(), 0);

    play_level_one(2);
    EXPECT_EQ(button_stars(), 1);
    EXPECT_EQ(button.get<engine::UiImage>()->sprite.image, s.parts.select_panel->LevelCompletedBottleSprite.image);
    EXPECT_EQ(LevelSelectionPanel::lock_of(s.parts.level_buttons[1]->game_object()), nullptr);

    play_level_one(0);
    EXPECT_EQ(recorded(s, 0), 3);
    EXPECT_EQ(button_stars(), 3);
}

}  // namespace
}  // namespace game::test
