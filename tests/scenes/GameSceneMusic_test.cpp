#include "GameSceneFixture.h"
#include "levels/TileManager.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

// The shipped levels, played with the sound service stepped every frame as
// the game steps it; no tutorials in the way. The first two Easy tunes are
// stand-ins the test sounds have: level 1 plays "MenuMusic", level 2
// "GameMusic".
class GameMusic : public GameSceneFixture {
protected:
    void open_shipped(int level) {
        content.music.Easy = {"MenuMusic", "GameMusic", "MenuMusic"};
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
    EXPECT_EQ(heard(), "MenuMusic");
    gm().SetLevelComplete();
    play_seconds(0.2);
    ASSERT_TRUE(audio.music().in_transition()) << "the win's tune is fading in";
    ASSERT_TRUE(next_button().click());
    play_seconds(0.1);
    ASSERT_EQ(world.find_first<TileManager>()->currentLevel_toLoad, 1);
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Warning, "Music change to"), 0u);
    play_seconds(2);
    EXPECT_EQ(heard(), "GameMusic") << "level 2's own tune";
    EXPECT_FALSE(audio.music().in_transition());
}

}  // namespace
}  // namespace game::test
