/*
 * Tests the life of a mystery bottle: it is collected by the character's touch, ignores other
 * bodies, and blinks and disappears when its time runs out. PickupField builds a small world, and
 * the tests release a bottle, move a body onto it and step frames of 1/60 s. The results are read
 * from three places: the bottle through its handle, HasMysterybottle on the level controller, and
 * the sparkle that the chest owns.
 */
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Balls.h"
#include "play/Gamemanager.h"
#include "progress/MysteryBottle.h"
#include "progress/TimedReward.h"

namespace game::test {
namespace {

// Both bodies wait here, more than three units from where the tests release the bottle, so nothing
// touches it until a test moves one.
constexpr engine::Vec3 far_away{-3, -2, 0};

// A field with the level controller, the chest (with its sparkle) and two
// movable bodies: the character, tagged "Player", and a thrown bottle.
struct PickupField {
    // The static state of Gamemanager outlives a world, so it is reset before building and again
    // after shutdown; otherwise one test could leak into the next.
    PickupField() {
        world.log().set_echo(false);
        Gamemanager::reset_statics();
        world.build([&] {
            world.create("Target").add<Balls>();  // the level still has targets
            gm = &world.create("GameManager").add<Gamemanager>();
            chest = &world.create("TimedReward").add<TimedReward>();
            chest->matchparticle = {"Sparkle", [](engine::GameObject& root) { root.add<engine::ParticleSystem>(); }};
            player = &body("Player", "Player");
            thrown = &body("Bottle", "Red");
        });
        // The scene gets one frame before the test's own steps, so a bottle is never released into
        // a world that has not ticked yet.
        frame();
    }
    ~PickupField() {
        world.shutdown();
        Gamemanager::reset_statics();
    }
    engine::GameObject& body(const char* name, const char* tag) {
        auto& o = world.create(name);
        o.set_tag(tag);
        o.set_local_position(far_away);
        o.add<engine::Rigidbody2D>(engine::BodyType::Kinematic);
        o.add<engine::BoxCollider2D>(engine::Vec2{0.3f, 0.4f});
        return o;
    }
    // The handle turns false once the bottle is destroyed, while the returned reference would
    // dangle. Tests that outlast the bottle must therefore ask the handle.
    engine::GameObject& release_bottle(engine::Vec3 at) {
        engine::Template bottle{"Mystery Bottle", [](engine::GameObject& root) {
                                    root.add<engine::Rigidbody2D>(engine::BodyType::Kinematic);
                                    root.add<engine::BoxCollider2D>(engine::Vec2{0.2f, 0.35f}, true);
                                    root.add<MysteryBottle>();
                                }};
        engine::GameObject& made = world.instantiate(bottle, at);
        handle = &made;
        return made;
    }
    void frame() { world.tick(1.0 / 60.0); }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not
        // lose one: 4.9 s gives 294 frames.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) frame();
    }

    engine::World world;
    Gamemanager* gm = nullptr;
    TimedReward* chest = nullptr;
    engine::GameObject *player = nullptr, *thrown = nullptr;
    engine::ObjectHandle handle;
};

TEST(MysteryBottle, TheCharacterTouchingItCollectsItWithSoundAndSparkle) {
    PickupField f;
    f.release_bottle({0.3f, -2, 0});
    // 240 frames here, one for the touch and 66 afterwards make 307, just past the 300 frames of a
    // five-second life. In between, the collected bottle is inactive but still exists.
    f.seconds(4);
    f.player->set_world_position({0.3f, -2, 0});
    f.frame();
    ASSERT_TRUE(f.handle);
    EXPECT_FALSE(f.handle->active_self());
    EXPECT_TRUE(f.gm->HasMysterybottle);
    EXPECT_EQ(f.chest->pickup_effect()->game_object().world_position(), (engine::Vec3{0.3f, -2, 0}));
    EXPECT_TRUE(f.chest->pickup_effect()->is_playing());
    f.seconds(1.1);
    EXPECT_FALSE(f.handle) << "gone at the end of its life all the same";
    EXPECT_TRUE(f.gm->HasMysterybottle);
}

TEST(MysteryBottle, UntouchedItGoesAfterFiveSecondsOfGameTime) {
    PickupField f;
    f.release_bottle({0.3f, -2, 0});
    // The 600 frames at scale 0 must not count. After that, 294 frames leave the bottle alive, and
    // 12 more bring it to 306, past its 300.
    f.world.time().set_time_scale(0);
    f.seconds(10);
    EXPECT_TRUE(f.handle) << "a paused game does not count down its life";
    f.world.time().set_time_scale(1);
    f.seconds(4.9);
    EXPECT_TRUE(f.handle);
    f.seconds(0.2);
    EXPECT_FALSE(f.handle);
    EXPECT_FALSE(f.gm->HasMysterybottle);
    EXPECT_FALSE(f.chest->pickup_effect()->is_playing());
}

// It warns before it goes: steady until its last 1.5 s, then on and off.
TEST(MysteryBottle, BlinksThroughItsLastSecondAndAHalf) {
    PickupField f;
    // The released bottle has no sprite of its own, so one is added here to make the blinking
    // visible through enabled().
    auto& look = f.release_bottle({0.3f, -2, 0}).add<engine::SpriteRenderer>(engine::Sprite{}, 12);
    int hidden_early = 0, changes_late = 0;
    bool was_shown = true;
    for (int frame = 0; f.handle; ++frame) {
        f.frame();
        // The tick may have destroyed the bottle and its renderer with it, so look must not be
        // read after that.
        if (!f.handle) break;
        const double age = (frame + 1) / 60.0;
        const bool shown = look.enabled();
        // The blinking starts at 5 - 1.5 = 3.5 s. The margin of 0.02 s is a little more than one
        // frame, so a first blink that falls a frame early is not counted as hidden too soon.
        if (age < MysteryBottle::lifetime_seconds - MysteryBottle::warning_seconds - 0.02)
            hidden_early += shown ? 0 : 1;
        else if (shown != was_shown)
            ++changes_late;
        was_shown = shown;
    }
    EXPECT_EQ(hidden_early, 0);
    // 1.5 s in blinks of 0.125 s: twelve halves, so eleven or twelve changes.
    EXPECT_GE(changes_late, 10);
}

TEST(MysteryBottle, AnythingButTheCharacterLeavesItStanding) {
    PickupField f;
    engine::GameObject& bottle = f.release_bottle({0.3f, -2, 0});
    // This body has the same collider and body type as the character; apart from its name only the
    // tag differs, so the tag must decide.
    f.thrown->set_world_position({0.3f, -2, 0});
    // One second is well inside the bottle's life, so the reference is still valid and a missing
    // bottle could not be blamed on its age.
    f.seconds(1);
    EXPECT_TRUE(bottle.active_self());
    EXPECT_FALSE(f.gm->HasMysterybottle);
    EXPECT_FALSE(f.chest->pickup_effect()->is_playing());
}

}  // namespace
}  // namespace game::test
