/*
 * Drives a level selection panel in a small built world and reads the results off the buttons'
 * components and children. SetUp builds the pages, wires the panel and has it collect its buttons;
 * refresh then writes a save state and asks the panel to update. A lock is an extra child of a
 * button, so locking is judged by child count, and a removed lock is expected gone only after a
 * tick. Paging is followed through the counter text and the active page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelSelectionPanel.h"
#include "platform/core/World.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/Savemanager.h"

namespace game::test {
namespace {

// Three pages of level buttons, the first two (levels 0 to 5) collected;
// the save manager sits on an inactive object so it never touches a file.
class LevelSelection : public ::testing::Test {
protected:
    void SetUp() override {
        world.log().set_echo(false);
        world.build([&] {
            auto& keeper = world.create("Savemanager");
            keeper.set_active(false);
            sm = &keeper.add<Savemanager>();
            counter = &world.create("Counter").add<engine::UiText>();
            auto& pages = world.create("Pages");
            for (int p = 0; p < 3; ++p) {
                auto& page = world.create("Page " + std::to_string(p), &pages);
                for (int b = 0; b < (p < 2 ? 3 : 1); ++b) buttons.push_back(&make_button(page));
            }
            panel = &pages.add<LevelSelectionPanel>();
            panel->SM = sm;
            panel->LevelCountText = counter;
            panel->Levelpanellimit = 2;
            panel->LevelCompletedBottleSprite = done;
            panel->lockimg = {"Lock", [](engine::GameObject& root) { root.add<engine::UiImage>(); }};
        });
        panel->AddButtonstoarray();
    }

    // Tests depend on this shape: Content is child 0 and the only child until a lock joins it. The
    // stars start hidden, so a star seen later was switched on by the panel.
    engine::GameObject& make_button(engine::GameObject& page) {
        auto& button = world.create("Level", &page);
        button.add<engine::UiImage>(plain);
        button.add<engine::Button>();
        auto& content = world.create("Content", &button);
        world.create("Number", &content);
        auto& stars = world.create("Stars", &content);
        for (int s = 0; s < 3; ++s) world.create("Star", &stars).set_active(false);
        return button;
    }

    void refresh(std::vector<std::int32_t> stars) {
        // The size is read before the vector is moved away. One rating stands for one completed
        // level, so {3, 1, 0} means three completed and level 3 open next.
        sm->mysavedata.Levelunlocked = static_cast<std::int32_t>(stars.size());
        sm->mysavedata.CurrentLevelStars = std::move(stars);
        panel->UpdateAllButtons(sm->mysavedata.Levelunlocked);
    }

    static bool enabled(const engine::GameObject* button) { return button->get<engine::Button>()->enabled(); }
    // Content plus one lock; a second lock would make three and no longer read as locked.
    static bool locked(const engine::GameObject* button) { return button->child_count() == 2; }
    static int stars_shown(const engine::GameObject* button) {
        int shown = 0;
        for (const engine::GameObject* star : LevelSelectionPanel::star_holder_of(*button)->children())
            shown += star->active_self() ? 1 : 0;
        return shown;
    }
    bool completed_picture(const engine::GameObject* button) const {
        return button->get<engine::UiImage>()->sprite.image == done.image;
    }
    void tick() { world.tick(1.0 / 60); }

    // Declared before world, so they are destroyed after it and the sprites' pointers stay good
    // for as long as its objects live.
    engine::Image plain_image{2, 2}, done_image{2, 2};
    engine::Sprite plain{&plain_image, 32}, done{&done_image, 32};
    engine::World world;
    Savemanager* sm = nullptr;
    LevelSelectionPanel* panel = nullptr;
    engine::UiText* counter = nullptr;
    std::vector<engine::GameObject*> buttons;  // 0 to 5 collected, 6 on the page beyond the limit
};

TEST_F(LevelSelection, NothingCompletedLocksAllButTheFirstLevel) {
    refresh({});
    EXPECT_TRUE(enabled(buttons[0]));
    EXPECT_FALSE(locked(buttons[0]));
    EXPECT_FALSE(completed_picture(buttons[0]));
    for (std::size_t i = 1; i < 6; ++i) {
        EXPECT_FALSE(enabled(buttons[i])) << i;
        EXPECT_TRUE(locked(buttons[i])) << i;
        EXPECT_FALSE(buttons[i]->get<engine::Button>()->click()) << "a locked level cannot be chosen";
    }
    EXPECT_FALSE(locked(buttons[6])) << "pages beyond the limit are never touched";
    EXPECT_TRUE(enabled(buttons[6]));
    EXPECT_TRUE(world.log().lines().empty()) << "no stars are looked at";
}

TEST_F(LevelSelection, ThreeCompletedOpenTheNextAndShowTheirStars) {
    refresh({});
    tick();
    refresh({3, 1, 0});
    tick();  // the locks taken off leave at the end of the frame
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_TRUE(enabled(buttons[i])) << i;
        EXPECT_FALSE(locked(buttons[i])) << i;
    }
    for (std::size_t i = 4; i < 6; ++i) EXPECT_TRUE(locked(buttons[i]) && !enabled(buttons[i])) << i;
    EXPECT_EQ(stars_shown(buttons[0]), 3);
    EXPECT_EQ(stars_shown(buttons[1]), 1);
    EXPECT_EQ(stars_shown(buttons[2]), 0);
    EXPECT_TRUE(completed_picture(buttons[0]));
    EXPECT_TRUE(completed_picture(buttons[1]));
    EXPECT_FALSE(completed_picture(buttons[2])) << "no rating leaves the picture as it was";
    EXPECT_FALSE(completed_picture(buttons[3]));
    EXPECT_EQ(world.log().count("3"), 3u) << "the count is logged once per rated button";

    // Button 1 showed one star before this, so 0 proves that a star already on is switched off.
    refresh({3, 4, 0});
    EXPECT_EQ(stars_shown(buttons[1]), 0) << "a rating of 4 hides every star";
}

TEST_F(LevelSelection, RefreshingAgainAddsNoSecondLock) {
    refresh({2});
    refresh({2});
    tick();
    for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(buttons[i]->child_count(), 2u) << i;
    // Unlocked and locked again within one frame: the lock comes back.
    refresh({2, 2, 2});
    // The call before opened levels up to 3, taking the locks off 2 and 3. This one leaves level 1
    // as the last open level, so both must be locked again in the frame that removed their locks.
    refresh({2});
    tick();
    EXPECT_TRUE(locked(buttons[2]));
    EXPECT_TRUE(locked(buttons[3]));
}

TEST_F(LevelSelection, ButtonWithoutStarsIsReportedAndTheOthersStillShow) {
    world.destroy(*buttons[1]->child(0));
    // child(0) still finds the object after destroy, so it is detached by hand to leave the button
    // childless before the panel looks at it.
    buttons[1]->child(0)->set_parent(nullptr);
    tick();
    refresh({1, 2, 3});
    EXPECT_EQ(world.log().count("Some buttons dont have child objects"), 1u);
    // Button 2 comes after the broken one, so its stars show that the refresh went on past it.
    EXPECT_EQ(stars_shown(buttons[2]), 3);
}

TEST_F(LevelSelection, PagesWrapAroundBothWays) {
    tick();  // start-up shows page 0
    auto shown = [&] {
        for (std::size_t p = 0; p < 3; ++p)
            if (panel->game_object().child(p)->active_self()) return static_cast<int>(p);
        return -1;
    };
    EXPECT_EQ(counter->text, "1/3");
    EXPECT_EQ(shown(), 0);
    // Back from page 0 gives page 2, and forward from there gives 0 again. The counter is one more
    // than the index and runs over all three pages, although Levelpanellimit is 2.
    panel->OnClickPreviousPanel();
    EXPECT_EQ(counter->text, "3/3");
    EXPECT_EQ(shown(), 2);
    panel->OnClickNextPanel();
    EXPECT_EQ(counter->text, "1/3");
    panel->OnClickNextPanel();
    panel->OnClickNextPanel();
    EXPECT_EQ(shown(), 2);
    panel->OnClickNextPanel();
    EXPECT_EQ(counter->text, "1/3");
    EXPECT_EQ(shown(), 0);
}

}  // namespace
}  // namespace game::test
