#include "GameSceneFixture.h"

#include "levels/TileManager.h"
#include "shooter/MouseInputs.h"

namespace game::test {
namespace {

TEST_F(GameSceneFixture, ATapSlidesTheCharacterOverASecondAndThrowsOnArrival) {
    open();
    engine::GameObject& player = shooter().game_object();
    EXPECT_FLOAT_EQ(player.world_position().x, 0);  // the centre lane
    tap_lane(3);
    run_seconds(0.5);
    const float lane3 = world.find_by_name("Lane3")->world_position().x;
    EXPECT_LT(player.world_position().x, 0);
    EXPECT_GT(player.world_position().x, lane3);
    run_seconds(0.6);
    EXPECT_NEAR(player.world_position().x, lane3, 1e-5f);
    run_seconds(1.0);
    EXPECT_EQ(world.log().count("collided"), 1u);
    EXPECT_EQ(cells(), 1u);

    // A second tap, on the centre lane.
    tap_lane(4);
    run_seconds(1.2);
    EXPECT_FLOAT_EQ(player.world_position().x, 0);
}

}  // namespace
}  // namespace game::test
