/*
 * Checks how the formation display draws a level's combo pictures into one of three layouts,
 * picked by the formation in the level record. The fixture builds the layouts and their children
 * hidden and shrunk; activate() then writes the formation and switches the display's object on,
 * which makes it draw at once. The tests read the result back through shown(), picture() and
 * full_scale(), that is, from active flags, image addresses and local scales. To draw a second
 * time, a test first switches the object off again, and what the first draw showed stays in place.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "puzzle/FormationUIManager.h"

namespace game {
namespace {

// The formation display with its three layouts (all hidden, every child
// hidden and shrunk), the star panel, and one level whose combo pictures are
// the sprite renderers of four objects.
struct FormationScene : ::testing::Test {
    engine::World world;
    LevelDatacontainer* record = nullptr;
    FormationUIManager* display = nullptr;
    engine::GameObject* layouts = nullptr;
    engine::GameObject* star_panel = nullptr;
    // Owns the images by name. The sprites hold their plain addresses, and picture() finds a name
    // by comparing those addresses.
    std::map<std::string, std::unique_ptr<engine::Image>> pictures;

    void SetUp() override {
        world.log().set_echo(false);
        world.build([&] {
            auto& tiles = world.create("TileManager").add<TileManager>();
            auto& level = world.create("Level 1");
            record = &level.add<LevelDatacontainer>();
            record->FakeComboname = "Red Trio";
            tiles.Level.push_back(&level);
            record->_Combo1 = picture_object("red");
            record->_Combo2 = picture_object("green");
            record->_Combo3 = picture_object("blue");
            record->_FakeCombo = picture_object("final");

            layouts = &world.create("Formationpanel");
            // Child counts of the three layouts. Child 0 gets no widget, so pictures start at
            // child 1: two combos and the final picture fill children 1 to 3 of the second layout,
            // three combos and the final one fill 1 to 4 of the third.
            const int children[] = {3, 4, 5};
            for (int l = 0; l < 3; ++l) {
                auto& layout = world.create("Layout " + std::to_string(l), layouts);
                layout.set_active(false);
                for (int c = 0; c < children[l]; ++c) {
                    auto& child = world.create("Child " + std::to_string(c), &layout);
                    // The last child of the first layout is a text, so picture(0, 2) must not be
                    // asked for.
                    if (l == 0 && c == 2)
                        child.add<engine::UiText>("label");
                    else if (c > 0)
                        child.add<engine::UiImage>();
                    child.set_active(false);
                    // Half scale is the starting mark: a child later found at 1, 1 was scaled by
                    // the display, one still at half was left alone.
                    child.set_local_scale({0.5f, 0.5f});
                }
            }
            star_panel = &world.create("StarPanel");
            world.create("Stars", star_panel).set_active(false);

            auto& ui = world.create("Formation UI");
            // The object is off before the component goes on it, so nothing is drawn until
            // activate() has put a formation in the record.
            ui.set_active(false);
            display = &ui.add<FormationUIManager>();
            display->TM = &tiles;
            display->Formationpanel = layouts;
            display->StarPanel = star_panel;
        });
    }

    engine::GameObject* picture_object(const std::string& name) {
        // The name must be new. A repeated one would replace the image that the earlier sprite
        // still points to.
        auto& slot = pictures[name];
        slot = std::make_unique<engine::Image>(4, 4);
        auto& o = world.create(name + " picture");
        o.add<engine::SpriteRenderer>(engine::Sprite(slot.get()));
        o.set_active(false);
        return &o;
    }

    engine::GameObject* child(int layout, int c) const {
        return layouts->child(static_cast<std::size_t>(layout))->child(static_cast<std::size_t>(c));
    }
    // The picture an image of a layout shows, by name ("" for none).
    std::string picture(int layout, int c) const {
        // The pointer is used unchecked, so the child asked for must carry an image.
        const engine::UiImage* image = child(layout, c)->get<engine::UiImage>();
        for (const auto& [name, img] : pictures)
            if (image->sprite.image == img.get()) return name;
        return "";
    }
    // Which children of a layout are shown, "1" for shown, the layout first.
    std::string shown(int layout) const {
        engine::GameObject* l = layouts->child(static_cast<std::size_t>(layout));
        std::string out(1, l->active_self() ? '1' : '0');
        out += ':';
        for (auto* c : l->children()) out += c->active_self() ? '1' : '0';
        return out;
    }
    bool full_scale(int layout, int c) const { return child(layout, c)->local_scale() == engine::Vec2{1, 1}; }
    void activate(FormationType formation) {
        // The formation has to be in the record before the switch, because the display reads it
        // while being activated.
        record->formation = formation;
        display->game_object().set_active(true);
    }
};

TEST_F(FormationScene, OneComboLevelShowsItsPictureAtFullScaleAndItsName) {
    activate(FormationType::Combo1Formation);
    // Child 0 alone is switched on. The picture and the name are written into children that stay
    // inactive, so these checks read their contents and not their visibility.
    EXPECT_EQ(shown(0), "1:100");
    EXPECT_EQ(picture(0, 1), "red");
    EXPECT_TRUE(full_scale(0, 1));
    EXPECT_EQ(child(0, 2)->get<engine::UiText>()->text, "Red Trio");
    EXPECT_EQ(shown(1), "0:0000");
    EXPECT_EQ(shown(2), "0:00000");
}

TEST_F(FormationScene, TwoAndThreeComboLevelsEndWithTheFinalPicture) {
    activate(FormationType::Combo1_Combo2formation);
    EXPECT_EQ(shown(1), "1:1001");
    EXPECT_EQ(picture(1, 1), "red");
    EXPECT_EQ(picture(1, 2), "green");
    EXPECT_EQ(picture(1, 3), "final");
    EXPECT_TRUE(full_scale(1, 1) && full_scale(1, 2));
    EXPECT_FALSE(full_scale(1, 3)) << "the final picture keeps its scale";

    display->game_object().set_active(false);
    activate(FormationType::Combo1_2_3_formation);
    EXPECT_EQ(shown(2), "1:10001");
    EXPECT_EQ(picture(2, 1), "red");
    EXPECT_EQ(picture(2, 2), "green");
    EXPECT_EQ(picture(2, 3), "blue");
    EXPECT_EQ(picture(2, 4), "final");
    EXPECT_TRUE(full_scale(2, 1) && full_scale(2, 2) && full_scale(2, 3));
    EXPECT_FALSE(full_scale(2, 4));
    EXPECT_EQ(shown(1), "1:1001") << "drawing never hides what an earlier level showed";
}

TEST_F(FormationScene, FakeFormationUsesTheOneComboLayoutAndLeavesItsLabel) {
    activate(FormationType::FakeFormation);
    EXPECT_EQ(shown(0), "1:100");
    // The final picture goes into child 1, where a one-combo level has its own, and keeps its half
    // scale as it does in the larger layouts.
    EXPECT_EQ(picture(0, 1), "final");
    EXPECT_FALSE(full_scale(0, 1));
    EXPECT_EQ(child(0, 2)->get<engine::UiText>()->text, "label");
}

TEST_F(FormationScene, StarModeTouchesOnlyTheStarPanel) {
    activate(FormationType::StarMode);
    EXPECT_TRUE(star_panel->child(0)->active_self());
    for (int l = 0; l < 3; ++l) EXPECT_EQ(shown(l)[0], '0');
    EXPECT_EQ(picture(0, 1), "");
}

TEST_F(FormationScene, AFormationOutsideOneToFiveOnlyLogs) {
    activate(static_cast<FormationType>(0));
    EXPECT_EQ(world.log().count("NTHING TO DISPALY"), 1u);
    for (int l = 0; l < 3; ++l) EXPECT_EQ(shown(l)[0], '0');
    EXPECT_FALSE(star_panel->child(0)->active_self());
}

TEST_F(FormationScene, ActivatingTwiceDrawsTwiceWithoutMakingAnything) {
    const auto objects = world.object_count();
    activate(FormationType::Combo1_Combo2formation);
    // Shrinking the picture again after the first draw makes the second one visible to the test:
    // full scale can then come only from a redraw.
    child(1, 2)->set_local_scale({0.5f, 0.5f});
    display->game_object().set_active(false);
    activate(FormationType::Combo1_Combo2formation);
    EXPECT_TRUE(full_scale(1, 2));
    EXPECT_EQ(shown(1), "1:1001");
    EXPECT_EQ(world.object_count(), objects);
}

TEST_F(FormationScene, LevelCompleteHidesTheLayoutsButNotTheirChildren) {
    activate(FormationType::Combo1_Combo2formation);
    // The two-combo layout stays on through the star draw, which gives the call below something to
    // hide. In "0:1001" the layout's own flag is cleared while its children keep theirs.
    display->game_object().set_active(false);
    activate(FormationType::StarMode);
    display->Deactivate_formationUI_OnLevelComplete();
    EXPECT_EQ(shown(1), "0:1001");
    EXPECT_TRUE(star_panel->child(0)->active_self());
}

}  // namespace
}  // namespace game
