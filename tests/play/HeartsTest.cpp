/*
 * Plays short levels through a PlayScene and checks how wrong colour pairs use up hearts, and how
 * the heart mode and the hearts left decide between a loss and the stars saved for a win. The
 * helpers build a plan and drive it: cells go in, frames run, then the counter, icons, sounds and
 * save are read. The SkipOffer tests call CheckToDisplayLevelSkip directly and follow its attempt
 * count up to the offer. Each test makes its own scene, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "tests/scenes/PlayScene.h"

namespace game::test {
namespace {

// Red asks for three cells, the number win() adds, so the two must change together.
LevelPlan level_with(Hearts heart) {
    LevelPlan level;
    level.targets = {{"Red", 3, 1.0f}, {"Green", 5, 1.0f}};
    level.heart = heart;
    level.combos = {1, 0, 0};
    return level;
}

// A pair of different colours in the puzzle: one counted mismatch.
void mismatch(PlayScene& s) {
    s.add_cell("Red");
    s.add_cell("Blue");
    s.run_frames(2);
}

// Three Red cells complete the level by themselves; the Green target of five is left unmet.
void win(PlayScene& s) {
    for (int i = 0; i < 3; ++i) s.add_cell("Red");
    s.run_seconds(1);
}

// Reads the object's active flag, not the image's own enabled flag, which the icon reset test
// checks separately.
bool shown(const engine::UiImage* image) {
    return image->game_object().active_self();
}

TEST(Hearts, TwoHeartsTakeTwoMismatchesAndTheThirdLosesTheLevel) {
    PlayScene s({level_with(Hearts::two_hearts)});
    s.run_frames(1);
    EXPECT_EQ(s.log_count("2 hearts"), 2u);  // as the controller is made, and as the level opens
    EXPECT_TRUE(shown(s.heart_icons[0]) && shown(s.heart_icons[1]));
    EXPECT_FALSE(shown(s.cross1) || shown(s.cross2));
    EXPECT_FALSE(s.gm->hearts_off());

    mismatch(s);
    EXPECT_EQ(s.gm->HeartCounter, 1);
    EXPECT_EQ(s.hurts, (std::array<int, 2>{0, 1}));  // the right-hand icon goes first
    mismatch(s);
    // Zero hearts is still in play: the counter goes 2, 1, 0, and the loss comes with the mismatch
    // that takes it to -1.
    EXPECT_EQ(s.gm->HeartCounter, 0);
    EXPECT_EQ(s.hurts, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(s.effects_played("break"), 2);
    EXPECT_EQ(s.vibration.count(), 2);
    EXPECT_FALSE(s.gm->GameOver);

    mismatch(s);
    EXPECT_TRUE(s.gm->GameOver);
    EXPECT_EQ(s.gm->HeartCounter, -1);
    EXPECT_EQ(s.effects_played("break"), 2);  // the loss makes no sound of its own here
    EXPECT_EQ(s.vibration.count(), 2);
    s.run_seconds(0.5);
    EXPECT_TRUE(s.game_over_panel->active_self());

    mismatch(s);  // after the loss: ignored
    EXPECT_EQ(s.gm->HeartCounter, -1);
    EXPECT_EQ(s.analytics.count("game_over"), 1u);
}

TEST(Hearts, WithoutHeartsToUseTheFirstMismatchLosesAndAWinRecordsThreeStars) {
    // Two plans, because the test goes on to a second level after the win.
    PlayScene s({level_with(Hearts::cant_use_hearts), level_with(Hearts::cant_use_hearts)});
    s.run_frames(1);
    EXPECT_EQ(s.log_count("Cants USe hearts"), 2u);  // as the controller is made, and as the level opens
    EXPECT_FALSE(shown(s.heart_icons[0]) || shown(s.heart_icons[1]));
    EXPECT_TRUE(shown(s.cross1) && shown(s.cross2));
    EXPECT_EQ(s.gm->HeartCounter, 0);

    win(s);
    EXPECT_TRUE(s.gm->level_complete());
    EXPECT_EQ(s.save->mysavedata.CurrentLevelStars->at(0), 3);
    s.gm->SetStars();  // the counter is 0, yet three stars are recorded: three show
    for (auto* star : s.stars) EXPECT_TRUE(star->active_self());
    EXPECT_EQ(s.star_group->local_scale(), (engine::Vec2{1, 1}));

    s.gm->UnsetLevelComplete();  // on to the second level, also without hearts
    s.run_frames(1);
    EXPECT_EQ(s.gm->HeartCounter, 0);
    mismatch(s);
    EXPECT_TRUE(s.gm->GameOver);
    // The icons are hidden in this mode, so the losing mismatch hurts neither of them.
    EXPECT_EQ(s.hurts, (std::array<int, 2>{0, 0}));
}

TEST(Hearts, NoHeartsMakeMismatchesFreeAndAWinWorthThreeStars) {
    PlayScene s({level_with(Hearts::No_hearts)});
    s.run_frames(1);
    EXPECT_EQ(s.log_count("No hearts"), 2u);  // as the controller is made, and as the level opens
    EXPECT_TRUE(s.gm->hearts_off());
    EXPECT_FALSE(shown(s.heart_icons[0]) || shown(s.heart_icons[1]) || shown(s.cross1));
    for (int i = 0; i < 4; ++i) mismatch(s);
    // The counter keeps its starting 2 through four mismatches, where a two-heart level is lost at
    // the third.
    EXPECT_EQ(s.gm->HeartCounter, 2);
    EXPECT_FALSE(s.gm->GameOver);
    EXPECT_EQ(s.vibration.count(), 0);
    win(s);
    EXPECT_EQ(s.save->mysavedata.CurrentLevelStars->at(0), 3);
}

// The mismatch takes the counter from 2 to 1 and the win then saves two stars, so the star at
// index 1 shows and the one at index 2 does not.
TEST(Hearts, OneMismatchInTwoHeartsLeavesTwoStars) {
    PlayScene s({level_with(Hearts::two_hearts)});
    s.run_frames(1);
    mismatch(s);
    win(s);
    EXPECT_EQ(s.save->mysavedata.CurrentLevelStars->at(0), 2);
    s.gm->SetStars();
    EXPECT_TRUE(s.stars[1]->active_self());
    EXPECT_FALSE(s.stars[2]->active_self());
}

TEST(Hearts, ALevelWithoutAHeartModeKeepsWhatThePreviousOneSet) {
    LevelPlan unset = level_with(Hearts::two_hearts);
    // Replaces the two-heart mode, so that this level brings no mode of its own and the No_hearts
    // of the level before stays in force.
    unset.heart = Hearts{0};
    PlayScene s({level_with(Hearts::No_hearts), unset});
    s.run_frames(1);
    s.tiles->LoadNextLevel();
    s.run_frames(1);
    EXPECT_EQ(s.gm->HeartCounter, 2);  // the loader's reset
    EXPECT_TRUE(s.gm->hearts_off());
    EXPECT_FALSE(shown(s.heart_icons[0]));
    mismatch(s);
    EXPECT_EQ(s.gm->HeartCounter, 2);
}

TEST(Hearts, ANewTwoHeartLevelBringsTheIconsBackAtRest) {
    PlayScene s({level_with(Hearts::two_hearts), level_with(Hearts::two_hearts)});
    s.run_frames(1);
    mismatch(s);
    s.heart_icons[1]->set_enabled(false);  // as a hurt animation may leave it
    s.tiles->LoadNextLevel();
    // No frame runs after LoadNextLevel, so the counter and the icons must be reset within that
    // call.
    EXPECT_EQ(s.gm->HeartCounter, 2);
    EXPECT_TRUE(s.heart_icons[1]->enabled());
    EXPECT_EQ(s.heart_icons[1]->game_object().get<engine::Animator>()->current_state(), "Full");
}

// --- The skip offer

TEST(SkipOffer, ShowsAfterTheRequiredAttemptsAndStaysUntilACompletion) {
    PlayScene s({level_with(Hearts::two_hearts)});
    s.run_frames(1);
    s.save->mysavedata.Coins = 100;
    // Drops the start-up lines, so the counts of short messages such as "0" cover only the calls
    // made below.
    s.world.log().clear();
    EXPECT_FALSE(s.skip_ui->active_self());
    const int required = s.gm->RetriesRequiredforLevelSkip;
    // Each call below the requirement logs the count so far and then raises it. With a requirement
    // of 3, three calls would log 0, 1 and 2, and the fourth would show the offer.
    for (int attempt = 0; attempt < required; ++attempt) {
        s.gm->CheckToDisplayLevelSkip();
        EXPECT_FALSE(s.skip_ui->active_self());
        EXPECT_EQ(s.log_count(std::to_string(attempt)), 1u);
    }
    EXPECT_EQ(s.gm->retries(), required);
    s.gm->CheckToDisplayLevelSkip();
    EXPECT_TRUE(s.skip_ui->active_self());
    EXPECT_EQ(s.log_count("Display Level Skip option"), 1u);
    EXPECT_EQ(s.skip_text->text, "SKip Level with 30 Coins");
    // Once the offer shows, further calls repeat it without raising the count.
    EXPECT_EQ(s.gm->retries(), required);
    s.gm->CheckToDisplayLevelSkip();
    EXPECT_EQ(s.log_count("Display Level Skip option"), 2u);

    s.gm->SetLevelComplete();
    EXPECT_EQ(s.gm->retries(), 0);
    s.gm->ResetSkipLevel();
    EXPECT_FALSE(s.skip_ui->active_self());
}

TEST(SkipOffer, NeverOnALevelCompletedBefore) {
    PlayScene s({level_with(Hearts::two_hearts)});
    s.run_frames(1);
    // One level unlocked with two stars saved marks the open level as completed before; its
    // attempts are then not even counted.
    s.save->mysavedata.Levelunlocked = 1;
    s.save->mysavedata.CurrentLevelStars = std::vector<std::int32_t>{2};
    for (int i = 0; i < 5; ++i) s.gm->CheckToDisplayLevelSkip();
    EXPECT_FALSE(s.skip_ui->active_self());
    EXPECT_EQ(s.gm->retries(), 0);
    EXPECT_EQ(s.log_count("Display Level Skip option"), 0u);
}

TEST(SkipOffer, WithNoAttemptsRequiredTheFirstCallShowsItAndSaysWhenCoinsAreShort) {
    PlayScene s({level_with(Hearts::two_hearts)});
    s.run_frames(1);
    s.gm->RetriesRequiredforLevelSkip = 0;
    s.save->mysavedata.Coins = 29;  // one short of the price
    s.gm->CheckToDisplayLevelSkip();
    // The panel opens even when the coins fall short of the 30 asked; only its text differs.
    EXPECT_TRUE(s.skip_ui->active_self());
    EXPECT_EQ(s.skip_text->text, "You need more coins to skip");
}

}  // namespace
}  // namespace game::test
