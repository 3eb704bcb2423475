/*
 * Checks the bottle switches of the game scene on shipped levels: which are shown, what a tap does
 * to the bottle in hand, and that such a tap is not also taken for a lane tap. Bottles are
 * recognised by comparing sprite images with the shooter's own list, so the tests speak in colour
 * tags. They rely on the bottles and switches those level files set up.
 */
#include "GameSceneFixture.h"
#include "levels/TileManager.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Match.h"
#include "shooter/Switcher.h"

namespace game::test {
namespace {

// Levels are opened by 0-based index, so 6 is level seven.
const std::filesystem::path shipped_levels = std::filesystem::path(BL_SOURCE_DIR) / "assets/levels";

class SwitchScene : public GameSceneFixture {
protected:
    engine::GameObject& object(std::string_view name) { return *world.find_by_name(name, true); }
    void tap(std::string_view name) { tap_at(object(name).world_position().xy()); }
    // The colour of the bottle a renderer shows ("" for none of the level's).
    std::string shown(const engine::SpriteRenderer* r) {
        // Only the current level's bottles are compared; a null renderer matches none and gives
        // "".
        for (const BottleTemplate& b : shooter().shootable)
            if (r && b.sprite.image == r->sprite.image) return b.tag;
        return "";
    }
    std::string hand() { return shown(shooter().spr.get()); }
    // Looks before each frame, so a bottle already in play counts at once; gives "" if none
    // appears within 120 frames.
    std::string thrown() {
        for (int frame = 0; frame < 120; ++frame) {
            if (Match* m = world.find_first<Match>()) return m->game_object().tag();
            run(1);
        }
        return "";
    }
};

TEST_F(SwitchScene, LevelSevenShowsTheNextBottleSwitchAndATapOnItIsNoLaneTap) {
    open(shipped_levels, 6);
    run(2);
    EXPECT_TRUE(object("Next Bottle Switch").active_in_hierarchy());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(object("Bottle Switch " + std::to_string(i)).active_self());
    ASSERT_EQ(hand(), "Red");
    const float x = shooter().game_object().world_position().x;

    tap("Next Bottle Switch");
    EXPECT_EQ(hand(), "Green");
    // Leaves time for a walk and a throw, so a tap that leaked through to the lanes would show up
    // below.
    run_seconds(1.5);
    EXPECT_EQ(shooter().game_object().world_position().x, x) << "the character stays where it was";
    EXPECT_EQ(world.find_first<Match>(), nullptr) << "and throws nothing";

    gm().OnClickPause();  // while the gate is shut the switch waits too
    run(1);
    tap("Next Bottle Switch");
    EXPECT_EQ(hand(), "Green");
}

TEST_F(SwitchScene, ALevelWithoutSwitchesShowsNone) {
    open(shipped_levels, 0);
    run(2);
    EXPECT_FALSE(object("Next Bottle Switch").active_self());
}

TEST_F(SwitchScene, PerColourSwitchesShowTheirBottlesAndPickTheNextThrow) {
    open(shipped_levels, 11);  // red, green and blue
    TileManager& loader = *world.find_first<TileManager>();
    loader.SingleBottleSwitchbutton = false;
    // Loads the level again so that the changed flag takes effect on its switches.
    loader.LoadLevel_ByIndex();
    run(2);
    EXPECT_FALSE(object("Next Bottle Switch").active_self());
    const char* colours[] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& s = object("Bottle Switch " + std::to_string(i + 1));
        EXPECT_TRUE(s.active_self());
        EXPECT_EQ(shown(s.get<engine::SpriteRenderer>()), colours[i]);
    }
    // The second tap on the same switch must leave blue chosen, neither moving on nor undoing the
    // first.
    tap("Bottle Switch 3");
    tap("Bottle Switch 3");
    EXPECT_EQ(shooter().index, 2);
    EXPECT_EQ(hand(), "Blue");
    EXPECT_EQ(shown(shooter().CurrentBottleSPR.get()), "Red") << "the current display stays put";
    tap_lane(5);
    EXPECT_EQ(thrown(), "Blue");
}

}  // namespace
}  // namespace game::test
