#include "GameSceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "play/Match.h"
#include "scenes/game/FinaleRig.h"

namespace game::test {
namespace {

// Level 3, the last of the test levels: one lane of three reds.
constexpr int last_level = 2;

engine::Button* button(engine::World& world, const char* name) {
    engine::GameObject* o = world.find_by_name(name, true);
    return o ? o->get<engine::Button>() : nullptr;
}

// Going on from the last level says the game is finished, with the lanes
// behind the panel shut; its button then goes back to the first scene.
TEST_F(GameSceneFixture, GoingOnFromTheLastLevelShowsTheFinaleThenTheFirstScene) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", last_level);
    for (int i = 0; i < 3; ++i) {
        tap_lane(4);
        run_seconds(0.3);
    }
    run_seconds(1.0);
    ASSERT_TRUE(gm().level_complete());
    button(world, "Next Button")->click();
    run(1);

    engine::GameObject* finale = world.find_by_name("FinishedPanel", true);
    ASSERT_NE(finale, nullptr);
    EXPECT_TRUE(finale->active_in_hierarchy());
    EXPECT_EQ(finale->find_child("Dimmer")->find_child("Panel")->find_child("Message")->get<engine::UiText>()->text,
              finished_message);
    EXPECT_FALSE(world.find_by_name("Combo Canvas", true)->active_self()) << "the combo bar shows through";
    EXPECT_FALSE(world.find_by_name("Pause Button", true)->active_self());
    EXPECT_EQ(world.active_scene(), game_scene);
    EXPECT_FALSE(gm().input);
    tap_lane(4);
    run_seconds(0.5);
    EXPECT_EQ(world.find_first<Match>(), nullptr) << "a throw behind the finale";

    button(world, "Title Button")->click();
    run(1);
    EXPECT_EQ(world.active_scene(), boot_scene);
}

}  // namespace
}  // namespace game::test
