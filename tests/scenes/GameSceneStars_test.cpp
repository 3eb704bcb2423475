// The stars a player sees on the level-complete panel and on the level
// selection are the ones recorded and paid for.
#include <gtest/gtest.h>

#include "levels/LevelSelectionPanel.h"
#include "platform/ui/Button.h"
#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

LevelPlan red_level(Hearts heart) {
    LevelPlan level;
    level.targets = {{"Red", 4, 1.0f}};
    level.heart = heart;
    level.combos = {1, 0, 0};
    return level;
}

void win(PlayScene& s) {
    for (int i = 0; i < 3; ++i) s.add_cell("Red");
    s.run_seconds(1);
    ASSERT_TRUE(s.gm->level_complete());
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
