/*
 * Checks the mystery-bottle reward on a level controller in a small world stepped by hand. A
 * fixture builds the world, subscribes to the entry and exit events and stores the unscaled time
 * of each firing. Tests click through the controller, step frames past the expected moments, then
 * compare the recorded times with the wanted ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "play/Balls.h"
#include "play/Gamemanager.h"

namespace game::test {
namespace {

// The level controller with the level-complete panel's two buttons, and a
// record of when the two reward events came (real seconds since the click).
struct RewardPresentation {
    RewardPresentation() {
        world.log().set_echo(false);
        Gamemanager::reset_statics();
        world.build([&] {
            world.create("Target").add<Balls>();  // the level still has targets
            gm = &world.create("GameManager").add<Gamemanager>();
            continue_button = &world.create("Continue");
            mystery_button = &world.create("Mystery Bottle Button");
            gm->ContinueButton = continue_button;
            gm->MysteryBottleButton = mystery_button;
        });
        gm->MysteryRewardEvent_entry.add([this] { entries.push_back(world.time().unscaled_time()); });
        gm->MysteryRewardEvent_exit.add([this] { exits.push_back(world.time().unscaled_time()); });
        frame();
    }
    // Shutdown runs while the vectors the listeners write to still exist; statics are reset after
    // it, so nothing carries over into the next fixture.
    ~RewardPresentation() {
        world.shutdown();
        Gamemanager::reset_statics();
    }
    void frame() { world.tick(0.01); }
    void until(double real_seconds) {
        while (world.time().unscaled_time() < real_seconds - 1e-9) frame();
    }

    engine::World world;
    Gamemanager* gm = nullptr;
    engine::GameObject *continue_button = nullptr, *mystery_button = nullptr;
    std::vector<double> entries, exits;
};

TEST(MysteryEvents, ThePanelOffersTheMysteryBottleOnlyAfterAPickup) {
    RewardPresentation p;
    p.gm->CheckButtonTodisplayAfterLevelComplete();
    EXPECT_TRUE(p.continue_button->active_self());
    EXPECT_FALSE(p.mystery_button->active_self());
    // The same panel is asked again, so this call must also hide the Continue button that the
    // first one showed.
    p.gm->HasMysterybottle = true;
    p.gm->CheckButtonTodisplayAfterLevelComplete();
    EXPECT_FALSE(p.continue_button->active_self());
    EXPECT_TRUE(p.mystery_button->active_self());
}

// Events are expected within a frame (0.01 s) after their time.
void expect_times(const std::vector<double>& got, const std::vector<double>& want) {
    // A size mismatch returns from this helper only, before the loop could index past the shorter
    // list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_GE(got[i], want[i] - 1e-9) << i;
        EXPECT_LT(got[i], want[i] + 0.0101) << i;
    }
}

TEST(MysteryEvents, EachClickStartsItsOwnChainOnRealTime) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        RewardPresentation p;
        if (paused) p.world.time().set_time_scale(0);
        const double start = p.world.time().unscaled_time();
        p.gm->OnClickMysteryBottle();
        EXPECT_TRUE(p.world.log().contains("Open mystery bottle"));
        p.until(start + 0.2);
        // This click lands inside the first chain: entry 0.2 + 0.4 = 0.6, exit 0.2 + 0.8 = 1.0,
        // with the first chain's 0.4 and 0.8 unchanged.
        p.gm->OnClickMysteryBottle();
        p.until(start + 1.2);
        for (double& t : p.entries) t -= start;
        for (double& t : p.exits) t -= start;
        expect_times(p.entries, {0.4, 0.6});
        expect_times(p.exits, {0.8, 1.0});
    }
}

}  // namespace
}  // namespace game::test
