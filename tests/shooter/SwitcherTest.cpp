/*
 * Checks the buttons that change the shooter's bottle: one that steps to the next bottle and three
 * that each pick a fixed position. The fixture builds a small world by hand with a loader, a
 * shooter with its hand and displays, and the switches, then ticks once so their start-up is done.
 * Presses go through a switch to the shooter, whose index, hand and displays are read back. The
 * switches have looks of their own, which follow a new level only when they are told or shown
 * again.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "shooter/PlayerController.h"
#include "shooter/Switcher.h"

namespace game::test {
namespace {

const std::array<std::string, 4> colours{"Red", "Green", "Blue", "Yellow"};
// Entry i is the picture for colour i. Pictures are recognised by their address, so sprites must
// point into this array and it must outlive each world built in the tests.
const std::array<engine::Image, 4> looks{engine::Image(1, 1), engine::Image(2, 1), engine::Image(3, 1),
                                         engine::Image(4, 1)};

BottleTemplate bottle(std::size_t c) {
    // The builder below captures this string by value, because it runs after this function has
    // returned.
    const std::string tag = colours[c];
    return {{tag,
             [tag](engine::GameObject& root) {
                 root.set_tag(tag);
                 root.add<engine::Rigidbody2D>();
             }},
            engine::Sprite(&looks[c]),
            tag};
}

// Two levels (red, green, blue; then yellow, green), the loader, the shooter
// with its hand and displays, the next-bottle switch and three per-colour
// switches, each with its own sprite.
struct SwitchField {
    SwitchField() {
        world.log().set_echo(false);
        // Static flags outlive a world, so without this a flag left by an earlier test in the same
        // process would reach this shooter.
        PlayerController::reset_statics();
        world.build([&] {
            auto& loader = world.create("TileManager");
            tm = &loader.add<TileManager>();
            tm->Level = {&level("Level 1", {0, 1, 2}), &level("Level 2", {3, 1})};
            tm->playablelevelLimit = 1;
            auto& player = world.create("Player");
            shooter = &player.add<PlayerController>();
            shooter->TM = tm;
            shooter->shootable.resize(3);
            shooter->spr = &world.create("Hand", &player).add<engine::SpriteRenderer>();
            shooter->CurrentBottleSPR = &world.create("Current").add<engine::SpriteRenderer>();
            shooter->NextBottleSPR = &world.create("Next").add<engine::SpriteRenderer>();
            next = &make_switch("Next Switch", 0);
            for (int i = 0; i < 3; ++i) per_colour[i] = &make_switch("Switch " + std::to_string(i), i);
        });
        world.tick(1.0 / 60.0);
    }
    // The numbers are positions in the colour table: {3, 1} makes Yellow the first bottle and
    // Green the second.
    engine::GameObject& level(const char* name, std::vector<std::size_t> bottles) {
        auto& o = world.create(name);
        auto& data = o.add<LevelDatacontainer>();
        for (std::size_t c : bottles) data.Shootables_for_CURRENT_lvl.push_back(bottle(c));
        // The count is stored apart from the list, so the two have to be kept equal here.
        data.NoOfShootableBottles = static_cast<std::int32_t>(bottles.size());
        world.create("Targets", &o);
        return o;
    }
    Switcher& make_switch(const std::string& name, int index) {
        auto& o = world.create(name);
        o.add<engine::SpriteRenderer>();
        auto& s = o.add<Switcher>();
        s.index = index;
        return s;
    }
    // A null renderer, or a picture that is not in the table, gives an empty string, so a missing
    // look fails a comparison instead of crashing the test.
    static std::string shown(const engine::SpriteRenderer* r) {
        for (std::size_t c = 0; c < looks.size(); ++c)
            if (r && r->sprite.image == &looks[c]) return colours[c];
        return "";
    }
    std::string hand() const { return shown(shooter->spr.get()); }
    // Returns the tag of the last body found. The fixture adds no bodies of its own, so after a
    // single throw in a fresh field that is the bottle just launched.
    std::string thrown() {
        shooter->Shoot();
        std::string tag;
        for (auto* body : world.find_all<engine::Rigidbody2D>()) tag = body->game_object().tag();
        return tag;
    }

    engine::World world;
    TileManager* tm = nullptr;
    PlayerController* shooter = nullptr;
    Switcher* next = nullptr;
    std::array<Switcher*, 3> per_colour{};
};

TEST(Switcher, EachSwitchShowsTheBottleAtItsPosition) {
    SwitchField f;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SwitchField::shown(f.per_colour[i]->look()), colours[i]);
    EXPECT_EQ(SwitchField::shown(f.shooter->NextBottleSPR.get()), "Green");
}

TEST(Switcher, ANextPressAfterAFullCycleMakesTheSecondBottleCurrent) {
    SwitchField f;
    // Each call steps the index on by one, from 0 to 3, where 3 is past the end and is shown as
    // the first bottle.
    for (int i = 0; i < 3; ++i) f.shooter->ChangeColor();  // red, green, blue thrown in turn
    ASSERT_EQ(f.shooter->index, 3);
    ASSERT_EQ(f.hand(), "Red");
    ASSERT_EQ(SwitchField::shown(f.shooter->NextBottleSPR.get()), "Green");
    f.next->OnClickNextBottle();
    // Index 3 already stands for Red, so the next bottle is position 1, Green, and not position 0
    // again.
    EXPECT_EQ(f.shooter->index, 1);
    EXPECT_EQ(f.hand(), "Green");
    EXPECT_EQ(SwitchField::shown(f.shooter->CurrentBottleSPR.get()), "Green");
    EXPECT_EQ(SwitchField::shown(f.shooter->NextBottleSPR.get()), "Blue") << "the next display steps on by one too";
    f.next->OnClickNextBottle();
    EXPECT_EQ(f.hand(), "Blue");
}

TEST(Switcher, TwoPressesOfThePerColourSwitchThenAThrowLaunchItsBottle) {
    SwitchField f;
    f.per_colour[2]->OnClickChangeColorindividual(2);
    // A press names a position instead of stepping, so the second one leaves Blue picked.
    f.per_colour[2]->OnClickChangeColorindividual(2);
    EXPECT_EQ(f.shooter->index, 2);
    EXPECT_EQ(f.hand(), "Blue");
    EXPECT_EQ(SwitchField::shown(f.shooter->CurrentBottleSPR.get()), "Red") << "the displays stay put";
    EXPECT_EQ(SwitchField::shown(f.shooter->NextBottleSPR.get()), "Green");
    EXPECT_EQ(SwitchField::shown(f.per_colour[2]->look()), "Blue") << "a press does not change the switch";
    EXPECT_EQ(f.thrown(), "Blue");
}

TEST(Switcher, ANewLevelsBottlesReachTheSwitchesOnTheirEventOrWhenTheyShowAgain) {
    SwitchField f;
    f.tm->LoadNextLevel();
    // The shooter now holds Yellow and Green, but the switches still carry the looks they took at
    // start-up.
    f.shooter->take_level_bottles();
    EXPECT_EQ(SwitchField::shown(f.per_colour[0]->look()), "Red") << "only on its event or when shown again";
    f.per_colour[0]->UpdateColorEvent();
    EXPECT_EQ(SwitchField::shown(f.per_colour[0]->look()), "Yellow");
    // Switching the object off and on makes it take its look afresh, without the event used for
    // switch 0.
    f.per_colour[1]->game_object().set_active(false);
    f.per_colour[1]->game_object().set_active(true);
    EXPECT_EQ(SwitchField::shown(f.per_colour[1]->look()), "Green");

    // The level has two bottles: a press for a third one is refused.
    f.per_colour[2]->OnClickChangeColorindividual(2);
    // The shooter was set up with three slots, so the refusal goes by the level's count of 2 and
    // not by the number of slots; the hand keeps Yellow.
    EXPECT_EQ(f.shooter->index, 0);
    EXPECT_EQ(f.hand(), "Yellow");
}

}  // namespace
}  // namespace game::test
