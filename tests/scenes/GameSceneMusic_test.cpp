#include "GameSceneFixture.h"
#include "levels/LevelSelectionPanel.h"
#include "levels/TileManager.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

// The shipped levels, played with the sound service stepped every frame as
// the game steps it; no tutorials in the way. Level 1 plays "easy_1" and
// level 2 "easy_2" (short stand-ins in the test sounds).
class GameMusic : public GameSceneFixture {
protected:
    void open_shipped(int level) {
        content.music.Easy = {"easy_1", "easy_2", "easy_1"};
        content.show_tutorials = false;
        open(std::filesystem::path(BL_SOURCE_DIR) / "assets/levels", level);
    }
    void play_seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            world.tick(1.0 / 60);
            audio.update(1.0 / 60);
        }
    }
    std::string heard() const {
        const engine::AudioClipHandle clip = audio.loudest_music();
        return clip ? clip->name : "";
    }
    engine::Button& next_button() {
        return *world.find_by_name("LevelCompletePanel", true)->find_child("Next Button")->get<engine::Button>();
    }
};

// A quick Next while the win's tune is still fading in: the next level
// still gets its own tune once the fade is over, not the win's to its end.
TEST_F(GameMusic, ANextLevelAskedForDuringTheWinsFadeStillGetsItsTune) {
    open_shipped(0);
    play_seconds(1);
    EXPECT_EQ(heard(), "easy_1");
    gm().SetLevelComplete();
    play_seconds(0.2);
    ASSERT_TRUE(audio.music().in_transition()) << "the win's tune is fading in";
    ASSERT_TRUE(next_button().click());
    play_seconds(0.1);
    ASSERT_EQ(world.find_first<TileManager>()->currentLevel_toLoad, 1);
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Warning, "Music change to"), 0u);
    play_seconds(2);
    EXPECT_EQ(heard(), "easy_2") << "level 2's own tune";
    EXPECT_FALSE(audio.music().in_transition());
}

// From the menu's Play the music cross-fades to the game's tune for 2 s; a
// level chosen the moment the level selection shows still gets its tune.
TEST_F(GameMusic, ALevelChosenDuringTheMenusCrossFadeStillGetsItsTune) {
    open_shipped(-1);
    audio.play_music_now(audio.load_clip("MenuMusic"));  // as it plays on from the title card
    world.load_scene_now(menu_scene);
    play_seconds(0.5);
    ASSERT_TRUE(world.find_by_name("Play Button", true)->get<engine::Button>()->click());
    for (int frame = 0; frame < 300 && world.active_scene() != game_scene; ++frame) play_seconds(1.0 / 60);
    ASSERT_EQ(world.active_scene(), game_scene);
    play_seconds(0.1);
    ASSERT_TRUE(audio.music().in_transition()) << "the menu's cross-fade still runs";
    ASSERT_TRUE(world.find_first<LevelSelectionPanel>(true)->level_buttons()[0]->get<engine::Button>()->click());
    play_seconds(3);
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Warning, "Music change to"), 0u);
    EXPECT_EQ(heard(), "easy_1");
}

}  // namespace
}  // namespace game::test
