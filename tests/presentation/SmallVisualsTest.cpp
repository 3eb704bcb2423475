/*
 * Tests the small components that move or hide parts of the picture: a scrolling background, a
 * filler that hides a slider's fill at low values, and targets for animation events. Each test
 * builds its objects inside a world's build call, then ticks the world or calls the component
 * directly and reads the flags and offsets it leaves behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "presentation/BottleJumo.h"
#include "presentation/DisableGameobject.h"
#include "presentation/DisablebyAnimation.h"
#include "presentation/Scrolling.h"
#include "presentation/SliderFiller.h"

namespace game {
namespace {

constexpr double frame = 1.0 / 60;

class SmallVisuals : public ::testing::Test {
protected:
    SmallVisuals() { world.log().set_echo(false); }
    void run(double seconds) {
        // The small margin keeps rounding in the summed time from adding a tick: run(2 * frame)
        // gives two.
        for (double t = 0; t < seconds - 1e-9; t += frame) world.tick(frame);
    }
    engine::World world;
};

TEST_F(SmallVisuals, TheScrollingOffsetFollowsUnscaledTimeEvenWhilePaused) {
    for (double scale : {1.0, 0.0}) {
        // A new world for each time scale, so that both runs start from an offset of zero.
        engine::World w;
        engine::UiImage* image = nullptr;
        w.build([&] {
            auto& o = w.create("Background");
            image = &o.add<engine::UiImage>();
            o.add<Scrolling>();
        });
        w.time().set_time_scale(scale);
        // 570 frames are 9.5 seconds, giving 0.95 at a tenth of the width per second. Another 60
        // frames would make 1.05, which wraps to 0.05. A time scale of 0 must give the same
        // figures.
        for (int i = 0; i < 570; ++i) w.tick(frame);
        EXPECT_NEAR(image->uv_offset.x, 0.95f, 1e-4f) << "time scale " << scale;
        for (int i = 0; i < 60; ++i) w.tick(frame);
        EXPECT_NEAR(image->uv_offset.x, 0.05f, 1e-4f) << "the picture repeats: one width on is where it began";
        EXPECT_EQ(image->uv_offset.y, 0.0f);
    }
}

// A slider with its fill, and the filler watching it.
class Filler : public SmallVisuals {
protected:
    void build(float threshold, float start_value) {
        world.build([&] {
            auto& o = world.create("Volume");
            slider = &o.add<engine::Slider>(0.0f, 1.0f, start_value);
            fill = &world.create("Fill", &o);
            slider->fill = &fill->add<engine::UiRect>();
            filler = &o.add<SliderFiller>();
            // The test sets its own threshold, so the cases don't depend on the component's
            // default.
            filler->threshold = threshold;
        });
    }
    engine::Slider* slider = nullptr;
    engine::GameObject* fill = nullptr;
    SliderFiller* filler = nullptr;
};

TEST_F(Filler, ValuesAtOrBelowTheThresholdHideTheFill) {
    build(0.05f, 0.5f);
    run(2 * frame);
    EXPECT_TRUE(fill->active_self());
    struct Case {
        float value;
        bool shown;
    };
    // The threshold itself still hides the fill, and 0.0501 is just enough to show it. Each value
    // differs from the one before, because the filler passes over a slider that hasn't moved.
    for (Case c : {Case{0.05f, false}, Case{0.0501f, true}, Case{0.0f, false}, Case{1.0f, true}}) {
        slider->set_value(c.value);
        run(frame);
        EXPECT_EQ(fill->active_self(), c.shown) << c.value;
    }
}

TEST_F(Filler, AStillSliderIsNotLookedAtAgain) {
    build(0.05f, 0.5f);
    run(2 * frame);
    // At 0.5 the slider is well above the threshold, so a filler that checked on every frame would
    // switch the fill back on.
    fill->set_active(false);  // someone else's doing
    run(3 * frame);
    EXPECT_FALSE(fill->active_self());
}

// At start-up the stored value (0.012) decides, not the slider's.
TEST(SliderFillerStart, TheStoredValueDecidesThenTheSlidersFromTheFirstFrame) {
    engine::World w;
    SliderFiller* f = nullptr;
    engine::GameObject* fill_of_w = nullptr;
    w.build([&] {
        auto& o = w.create("Volume");
        auto& s = o.add<engine::Slider>(0.0f, 1.0f, 1.0f);
        fill_of_w = &w.create("Fill", &o);
        s.fill = &fill_of_w->add<engine::UiRect>();
        f = &o.add<SliderFiller>();
        // The threshold lies between the stored 0.012 and the slider's 1, so the two sources give
        // opposite answers.
        f->threshold = 0.02f;
    });
    // Start and update are called by hand so that the state between them can be checked.
    f->start();
    EXPECT_FALSE(fill_of_w->active_self()) << "hidden at start-up although the slider is at 1";
    f->update();
    EXPECT_TRUE(fill_of_w->active_self());
}

TEST_F(SmallVisuals, AnimationTargetsSwitchAnImageAnObjectAndForwardATrigger) {
    engine::UiImage* image = nullptr;
    DisableGameobject* hide = nullptr;
    DisablebyAnimation* toggle = nullptr;
    BottleJumo* jump = nullptr;
    engine::Animator* thrower = nullptr;
    world.build([&] {
        auto& picture = world.create("Picture");
        image = &picture.add<engine::UiImage>();
        hide = &picture.add<DisableGameobject>();
        toggle = &world.create("Sparkle").add<DisablebyAnimation>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->add_state("Idle");
        controller->declare_trigger("ThrowParent");
        thrower = &world.create("Thrower").add<engine::Animator>(controller);
        jump = &world.create("Bottle").add<BottleJumo>();
        // The animator sits on another object, so the trigger must reach it through this pointer.
        jump->bottleAnimcontroller = thrower;
    });
    run(frame);
    hide->Disable();
    // Disable turns off only the image; its object stays active, unlike the toggle below, which
    // switches the whole object.
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(image->game_object().active_self());
    toggle->DisableAttachedGameobject();
    EXPECT_FALSE(toggle->game_object().active_self());
    toggle->EnableAttachedGameobject();
    EXPECT_TRUE(toggle->game_object().active_self());
    jump->BottlejumpAnimtrigger();
    EXPECT_TRUE(thrower->is_trigger_set("ThrowParent"));
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Warning, ""), 0u);
}

}  // namespace
}  // namespace game
