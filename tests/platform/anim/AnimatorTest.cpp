/*
 * Drives the animator through a real World, ticking it by chosen amounts of time and then reading
 * its state, the properties it animates and the events it fired. A test builds clips, joins them
 * into states with transitions, attaches the result to an object and sets triggers or flags, which
 * take effect on the next tick. Event handlers append to the shared list calls, so its content
 * shows both how often and in which order events fired. Most expected numbers follow from adding
 * up the ticks and comparing the sum with clip lengths and event times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {

using Clip = std::shared_ptr<AnimationClip>;
using Controller = std::shared_ptr<AnimatorController>;
using Calls = std::vector<std::string>;

constexpr double frame = 1.0 / 60.0;

Clip clip(std::string name, float length, bool loop = false) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

// Idle, and a "Hurt" state entered on the trigger "Hurt" that goes back to
// Idle when its clip ends.
Controller hurt_controller(Clip hurt) {
    // Idle is added first, and that makes it the state the animator starts in. It has no clip, so
    // it can last for any time.
    auto c = std::make_shared<AnimatorController>();
    c->add_state("Idle");
    c->add_state("Hurt", std::move(hurt));
    c->add_transition("Idle", "Hurt").on_trigger("Hurt");
    c->add_transition("Hurt", "Idle").at_end();
    return c;
}

// The members depend on their order: hero is created from world, so world must be declared before
// it. GoogleTest builds a new fixture for each test, so no object or recorded call carries over
// between tests.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() { world.log().set_echo(false); }

    // An animator that has had its start-up step, ready for its first update.
    Animator& animate(GameObject& o, Controller c) {
        // The tick of zero length runs the start-up without using up any play time, so the ticks a
        // test makes afterwards add up exactly to the state's time. It ticks the whole world, so
        // animators made earlier get a zero step too.
        Animator& a = o.add<Animator>(std::move(c));
        world.tick(0);
        return a;
    }
    // Splits the time into frames of 1/60 s with a shorter last one: 0.04 s becomes two full
    // frames and one of about 0.0067 s. The 1e-9 limit keeps a rounding remainder from causing one
    // more, almost empty tick.
    void run(double seconds) {
        for (; seconds > 1e-9; seconds -= frame) world.tick(std::min(frame, seconds));
    }
    // Binds `name` to note itself in `calls`.
    void record(Animator& a, const std::string& name) {
        // name is captured by copy because the handler runs long after this call has returned.
        a.on_event(name, [this, name] { calls.push_back(name); });
    }

    World world;
    GameObject& hero = world.create("hero");
    Calls calls;
};

TEST_F(AnimatorTest, TriggerEntersStateAndClipEndLeadsBack) {
    Animator& a = animate(hero, hurt_controller(clip("hurt", 0.5f)));
    EXPECT_EQ(a.current_state(), "Idle");
    a.set_trigger("Hurt");
    world.tick(0.1);
    EXPECT_EQ(a.current_state(), "Hurt");
    EXPECT_FALSE(a.is_trigger_set("Hurt"));  // consumed
    EXPECT_NEAR(a.state_time(), 0.1, 1e-9);  // the whole frame played in the new state
    // The ticks add up to 0.4 s here, short of the 0.5 s clip; the next 0.1 s reaches its end and
    // leads back to Idle.
    world.tick(0.2);
    world.tick(0.1);
    EXPECT_EQ(a.current_state(), "Hurt");
    world.tick(0.1);
    EXPECT_EQ(a.current_state(), "Idle");
    // A consumed trigger must not fire a second time, however long Idle lasts.
    run(1);
    EXPECT_EQ(a.current_state(), "Idle");
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesItOrItIsReset) {
    Animator& a = animate(hero, hurt_controller(clip("hurt", 0.5f)));
    a.set_trigger("Hurt");
    world.tick(0.1);
    a.set_trigger("Hurt");  // nothing leads from Hurt on this trigger
    world.tick(0.2);
    EXPECT_TRUE(a.is_trigger_set("Hurt"));
    world.tick(0.25);  // the clip ends at 0.5: back to Idle, which takes the trigger at once
    EXPECT_EQ(a.current_state(), "Hurt");
    EXPECT_FALSE(a.is_trigger_set("Hurt"));
    // Hurt had played 0.3 s, so the 0.25 s tick ends it after 0.2 s. The remaining 0.05 s is not
    // lost but played in the newly entered Hurt.
    EXPECT_NEAR(a.state_time(), 0.05, 1e-6);

    run(0.5);
    ASSERT_EQ(a.current_state(), "Idle");
    a.set_trigger("Hurt");
    // Taken back before any tick, so no transition gets to see it.
    a.reset_trigger("Hurt");
    run(0.5);
    EXPECT_EQ(a.current_state(), "Idle");
}

TEST_F(AnimatorTest, FlagsChooseTheStateWhileTheyHold) {
    auto c = std::make_shared<AnimatorController>();
    c->add_state("Calm");
    c->add_state("Warning", clip("blink", 0.2f, true));
    c->add_transition("Calm", "Warning").when_bool("IsNearEndline", true);
    c->add_transition("Warning", "Calm").when_bool("IsNearEndline", false);
    Animator& a = animate(hero, c);
    a.set_bool("IsNearEndline", true);
    EXPECT_TRUE(a.get_bool("IsNearEndline"));
    run(0.5);
    EXPECT_EQ(a.current_state(), "Warning");
    // Normalized time counts finished loops as well: 0.5 s of a 0.2 s clip is 2.5.
    EXPECT_NEAR(a.normalized_time(), 2.5, 1e-3);  // the looping clip kept playing
    a.set_bool("IsNearEndline", false);
    world.tick(frame);
    EXPECT_EQ(a.current_state(), "Calm");
    EXPECT_FALSE(a.get_bool("Unknown"));
}

TEST_F(AnimatorTest, AnyStateTransitionRestartsItsDestinationOnlyWhenAllowed) {
    for (bool to_self : {true, false}) {
        SCOPED_TRACE(to_self ? "to self" : "not to self");
        calls.clear();
        auto bump = clip("bump", 0.3f);
        // An event at time 0 fires on entering the state, so the number of "bumped" calls is the
        // number of times Bump was entered.
        bump->add_event(0, "bumped");
        auto c = std::make_shared<AnimatorController>();
        c->add_state("Idle");
        c->add_state("Bump", bump);
        c->add_any_state_transition("Bump").on_trigger("Combo_text_anim").to_self(to_self);
        c->add_transition("Bump", "Idle").at_end();
        Animator& a = animate(world.create("text"), c);
        record(a, "bumped");
        a.set_trigger("Combo_text_anim");
        world.tick(0.1);
        a.set_trigger("Combo_text_anim");
        world.tick(0.1);
        if (to_self) {
            // The second trigger restarted Bump, so its time is the last 0.1 s tick and not the
            // 0.2 s since the first entry.
            EXPECT_EQ(calls.size(), 2u);
            EXPECT_NEAR(a.state_time(), 0.1, 1e-6);
        } else {
            EXPECT_EQ(calls.size(), 1u);
            EXPECT_TRUE(a.is_trigger_set("Combo_text_anim"));
            // Bump has played 0.2 s of its 0.3 s, so this tick passes the end and enters it again
            // within the same frame.
            world.tick(0.15);  // Bump ends, Idle takes the waiting trigger
            EXPECT_EQ(calls.size(), 2u);
        }
    }
}

// The pipe: its clip ends with two events, the second of which switches the
// pipe off; the next match switches it on and fires the trigger again.
TEST_F(AnimatorTest, EndOfClipEventsFireOnceInOrderAndTheNextActivationStartsAfresh) {
    auto pipe_clip = clip("pipe", 0.5f);
    // Both events share the time 0.5, so the order in which they are added decides the order in
    // which they fire. deActive has to come last, because its handler switches off the object that
    // is playing.
    pipe_clip->add_event(0.5f, "UpdateText_LevelCompelete").add_event(0.5f, "deActive");
    auto c = std::make_shared<AnimatorController>();
    c->add_state("Hidden");
    c->add_state("Pour", pipe_clip);
    c->add_transition("Hidden", "Pour").on_trigger("ComboPipe");
    GameObject& pipe = world.create("pipe");
    Animator& a = animate(pipe, c);
    record(a, "UpdateText_LevelCompelete");
    a.on_event("deActive", [&] {
        calls.push_back("deActive");
        pipe.set_active(false);
    });

    for (int match = 1; match <= 2; ++match) {
        pipe.set_active(true);
        // Pour has no transition out of it, so in the second round only the switching off and on
        // again can have brought the animator back to Hidden.
        EXPECT_EQ(a.current_state(), "Hidden");
        a.set_trigger("ComboPipe");
        // Twice the length of the clip, which leaves room for an event that would wrongly fire
        // again.
        run(1.0);
        EXPECT_FALSE(pipe.active_self());
    }
    EXPECT_EQ(calls, (Calls{"UpdateText_LevelCompelete", "deActive", "UpdateText_LevelCompelete", "deActive"}));
}

TEST_F(AnimatorTest, ALongFrameReachesEveryEventAndCarriesOnThroughChainedStates) {
    auto first = clip("first", 0.1f);
    first->add_event(0.02f, "first.start").add_event(0.1f, "first.end");
    auto second = clip("second", 0.1f);
    second->add_event(0.05f, "second.middle");
    auto c = std::make_shared<AnimatorController>();
    c->add_state("First", first);
    c->add_state("Second", second);
    c->add_state("Done");
    c->add_transition("First", "Second").at_end();
    c->add_transition("Second", "Done").at_end();
    Animator& chain = animate(hero, c);
    for (const char* e : {"first.start", "first.end", "second.middle"}) record(chain, e);

    auto spin = clip("spin", 0.1f, true);
    spin->add_event(0.03f, "spin");
    auto looping = std::make_shared<AnimatorController>();
    looping->add_state("Spin", spin);
    Animator& loop = animate(world.create("wheel"), looping);
    record(loop, "spin");

    // The chain spends 0.1 s in First, 0.1 s in Second and the last 0.05 s in Done, passing all
    // three events. The wheel loops every 0.1 s and passes its event at 0.03, 0.13 and 0.23 s,
    // ending at 0.25 / 0.1 = 2.5 loops.
    world.tick(Time::max_frame);  // 0.25 s in one step
    EXPECT_EQ(calls, (Calls{"first.start", "first.end", "second.middle", "spin", "spin", "spin"}));
    EXPECT_EQ(chain.current_state(), "Done");
    EXPECT_NEAR(loop.normalized_time(), 2.5, 1e-5);
}

TEST_F(AnimatorTest, HandlerThatChangesPlaybackDropsTheRestOfTheFrame) {
    auto busy = clip("busy", 1.0f);
    busy->add_event(0.1f, "a").add_event(0.2f, "b");
    auto c = std::make_shared<AnimatorController>();
    c->add_state("Busy", busy);
    c->add_state("Other", clip("other", 1.0f));
    Animator& a = animate(hero, c);
    a.on_event("a", [&] {
        calls.push_back("a");
        a.play("Other");
    });
    record(a, "b");
    // The frame covers both events, at 0.1 and 0.2 s, but the first handler moves to another
    // state. So "b" is dropped, and the 0.15 s left over is not played in Other either, whose time
    // stays exactly 0.
    world.tick(0.25);
    EXPECT_EQ(calls, (Calls{"a"}));
    EXPECT_EQ(a.current_state(), "Other");
    EXPECT_EQ(a.state_time(), 0.0);
}

TEST_F(AnimatorTest, ResetReturnsToTheInitialStateWithPropertiesAtRest) {
    // The heart icon: "Hurt" fades it out and shows a cross, and stays there.
    GameObject& cross = world.create("Cross", &hero);
    cross.set_active(false);
    auto& picture = hero.add<SpriteRenderer>();
    auto hurt = clip("hurt", 0.4f);
    // The final true limits the track to the alpha. Its white keys would otherwise overwrite the
    // red that is set on the picture below.
    hurt->add(TintTrack{"", {{0, {1, 1, 1, 1}}, {0.4f, {1, 1, 1, 0}}}, true});
    hurt->add(ActiveTrack{"Cross", {{0, false}, {0.2f, true}}});
    auto c = std::make_shared<AnimatorController>();
    c->add_state("Idle");
    c->add_state("Hurt", hurt);
    c->add_transition("Idle", "Hurt").on_trigger("Hurt");
    Animator& a = animate(hero, c);
    picture.color = {1, 0, 0, 1};  // game code tints it; only the alpha is animated

    a.set_trigger("Hurt");
    run(1);
    EXPECT_EQ(picture.color, (Color{1, 0, 0, 0}));
    EXPECT_TRUE(cross.active_self());
    // Set again without a tick in between, so that reset() finds a waiting trigger as well as a
    // flag to clear. If the trigger survived, the last run would enter Hurt again.
    a.set_trigger("Hurt");
    a.set_bool("Flag", true);

    a.reset();
    EXPECT_EQ(a.current_state(), "Idle");
    EXPECT_EQ(picture.color.a, 1.0f);
    EXPECT_FALSE(cross.active_self());
    EXPECT_FALSE(a.is_trigger_set("Hurt"));
    EXPECT_FALSE(a.get_bool("Flag"));
    run(0.5);
    EXPECT_EQ(a.current_state(), "Idle");
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesAScaledAnimatorButNotAnUnscaledOne) {
    auto hurt = clip("hurt", 0.5f);
    hurt->add_event(0.25f, "half");
    Animator& scaled = animate(hero, hurt_controller(hurt));
    // Both animators share one clip but have a controller and a playback position of their own.
    Animator& unscaled = animate(world.create("menu"), hurt_controller(hurt));
    unscaled.use_unscaled_time = true;
    record(scaled, "half");
    unscaled.on_event("half", [&] { calls.push_back("unscaled half"); });

    scaled.set_trigger("Hurt");
    world.tick(0.1);
    world.time().set_time_scale(0);
    unscaled.set_trigger("Hurt");
    // Frozen game time leaves the scaled animator at 0.1 s, while the unscaled one plays 0.3 s and
    // passes the event at 0.25 s.
    run(0.3);
    EXPECT_EQ(scaled.current_state(), "Hurt");
    EXPECT_NEAR(scaled.state_time(), 0.1, 1e-9);
    EXPECT_EQ(unscaled.current_state(), "Hurt");
    EXPECT_EQ(calls, (Calls{"unscaled half"}));

    world.time().set_time_scale(1);
    // The scaled animator goes on from 0.1 s to 0.6 s, past its event and the end of its clip. The
    // unscaled one also finishes, without repeating its event.
    run(0.5);
    EXPECT_EQ(scaled.current_state(), "Idle");
    EXPECT_EQ(calls, (Calls{"unscaled half", "half"}));
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroStopsIt) {
    Animator& a = animate(hero, hurt_controller(clip("hurt", 1.0f)));
    a.set_speed(2);
    a.set_trigger("Hurt");
    world.tick(0.2);
    EXPECT_NEAR(a.state_time(), 0.4, 1e-9);
    // A negative speed counts as zero and does not play backwards, so the time stays at the 0.4 s
    // reached by 0.2 s at double speed.
    a.set_speed(-3);  // not a speed: stops it
    world.tick(0.2);
    EXPECT_NEAR(a.state_time(), 0.4, 1e-9);
}

// A test component with one number, driven through a setter track.
struct Gauge : Behaviour {
    float level = 0.5f;
};

TEST_F(AnimatorTest, TracksDriveSpritesOffsetsScalesAndSettersAndLeaveThemAtRestAfterwards) {
    const Image standing(4, 4), left_foot(6, 6), right_foot(6, 6, 0xFF00FF00u);
    GameObject& body = world.create("Body", &hero);
    auto& picture = hero.add<SpriteRenderer>(Sprite(&standing));
    auto& gauge = body.add<Gauge>();
    hero.set_local_position({1, 2, 3});

    // An empty path means the animator's own object and "Body" names its child. The offset is
    // added to the resting position and the scale multiplies the resting scale, while the sprite
    // and the float replace the value for as long as the clip plays.
    auto walk = clip("walk", 0.4f);
    walk->add(SpriteTrack{"", {{0, Sprite(&left_foot)}, {0.2f, Sprite(&right_foot)}}});
    walk->add(OffsetTrack{"", {{0, {0, 0}}, {0.4f, {2, 1}}}});
    walk->add(ScaleTrack{"Body", {{0, {1, 1}}, {0.4f, {3, 1}}}});
    walk->add(FloatTrack{"Body",
                         "level",
                         {{0, 0}, {0.4f, 1}},
                         [](const GameObject& o) { return o.get<Gauge>()->level; },
                         [](GameObject& o, float v) { o.get<Gauge>()->level = v; }});
    auto c = std::make_shared<AnimatorController>();
    c->add_state("Idle");
    c->add_state("Walk", walk);
    c->add_transition("Idle", "Walk").on_trigger("Walk");
    c->add_transition("Walk", "Idle").at_end();
    body.set_local_scale({2, 2});
    Animator& a = animate(hero, c);

    a.set_trigger("Walk");
    world.tick(0.1);
    EXPECT_EQ(picture.sprite.image, &left_foot);
    world.tick(0.1);
    EXPECT_EQ(picture.sprite.image, &right_foot);
    // Halfway through the clip the offset is half of (2, 1), so the resting (1, 2) becomes (2,
    // 2.5). The z value is left alone.
    EXPECT_NEAR(hero.local_position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(hero.local_position().y, 2.5f, 1e-5f);
    EXPECT_EQ(hero.local_position().z, 3.0f);
    EXPECT_NEAR(body.local_scale().x, 4.0f, 1e-5f);  // 2 × 2 at rest
    EXPECT_NEAR(gauge.level, 0.5f, 1e-5f);

    // The move happens while an offset of 1 is applied, which puts x at 12. When the clip ends
    // only the offset is taken away, giving 11; going back to a remembered position would lose the
    // game's own move.
    hero.set_local_position(hero.local_position() + Vec3{10, 0, 0});  // the game moves it meanwhile
    run(0.5);
    EXPECT_EQ(a.current_state(), "Idle");
    EXPECT_EQ(picture.sprite.image, &standing);
    EXPECT_NEAR(hero.local_position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(hero.local_position().y, 2.0f, 1e-5f);
    EXPECT_EQ(body.local_scale(), (Vec2{2, 2}));
    EXPECT_EQ(gauge.level, 0.5f);
}

TEST_F(AnimatorTest, MistakesAreReportedOnceAndNeverThrow) {
    // In the 0.5 s played below, this 0.2 s loop passes both events more than once, which is what
    // puts the reporting to the test.
    auto loud = clip("loud", 0.2f, true);
    loud->add_event(0.1f, "unbound").add_event(0.15f, "throws");
    world.log().set_programmer_error_policy(ProgrammerErrorPolicy::LogOnce);  // as a release game
    auto c = std::make_shared<AnimatorController>();
    c->add_state("Loud", loud);
    // No state named Nowhere is added. Firing "Go" must therefore be logged and leave the animator
    // in Loud.
    c->add_transition("Loud", "Nowhere").on_trigger("Go");
    Animator& a = animate(hero, c);
    a.on_event("throws", [] { throw std::runtime_error("boom"); });

    // The misspelt trigger is set twice on purpose: the log must hold a single line for it.
    a.set_trigger("Thorw");
    a.set_trigger("Thorw");
    a.set_bool("Flag", true);
    EXPECT_FALSE(a.play("Missing"));
    a.set_trigger("Go");
    EXPECT_NO_THROW(run(0.5));
    EXPECT_EQ(a.current_state(), "Loud");

    const Log& log = world.log();
    EXPECT_EQ(log.count("Animator on 'hero': no trigger 'Thorw'"), 1u);
    EXPECT_EQ(log.count("Animator on 'hero': no flag 'Flag'"), 1u);
    EXPECT_EQ(log.count("Animator on 'hero': no state 'Missing'"), 1u);
    EXPECT_EQ(log.count("Animator on 'hero': transition to unknown state 'Nowhere'"), 1u);
    EXPECT_EQ(log.count("Animator on 'hero': nothing bound to event 'unbound'"), 1u);
    // A handler that throws is a programmer error: one error line, though
    // playback passed the event twice (0.15 s and 0.35 s).
    std::size_t failures = 0;
    for (const LogLine& line : log.lines())
        if (line.text.ends_with("Animator event 'throws' on 'hero' failed: boom")) ++failures;
    EXPECT_EQ(failures, 1u);
}

TEST_F(AnimatorTest, StateChosenWhileBuildingAndControllerGivenLaterBothHold) {
    auto c = hurt_controller(clip("hurt", 0.5f));
    Animator* built = nullptr;
    world.build([&] {
        // play() is called while the world is still being built, before the first tick. The
        // start-up step must keep that choice and not put the animator back to Idle.
        built = &world.create("built").add<Animator>(c);
        built->play("Hurt");
    });
    EXPECT_EQ(built->current_state(), "Hurt");
    Animator& late = hero.add<Animator>();
    // Without a controller there is no state, and its name reads as empty. Giving it one enters
    // the first state at once, without waiting for a tick.
    EXPECT_EQ(late.current_state(), "");
    late.set_controller(c);
    EXPECT_EQ(late.current_state(), "Idle");
    world.tick(0);
    run(0.6);
    EXPECT_EQ(built->current_state(), "Idle");
}

// The component itself switched off or destroyed, its object staying in play.
TEST_F(AnimatorTest, SwitchedOffOrDestroyedAnimatorNeitherPlaysNorFiresEvents) {
    auto hurt = clip("hurt", 0.5f);
    hurt->add_event(0.25f, "flash");
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        calls.clear();
        GameObject& o = world.create("o");
        Animator& a = animate(o, hurt_controller(hurt));
        record(a, "flash");
        a.set_trigger("Hurt");
        // Stops at 0.1 s, with the event at 0.25 s still ahead, so a handler call after this point
        // could only come from an animator that kept playing.
        run(0.1);
        ASSERT_EQ(a.current_state(), "Hurt");
        if (destroy)
            world.destroy(a);
        else
            a.set_enabled(false);
        world.tick(frame);  // a destroyed one leaves at the end of this frame
        run(1.0);
        EXPECT_TRUE(calls.empty());
        // Only the switched-off animator can be used again; after world.destroy the reference a no
        // longer refers to a live component.
        if (!destroy) {
            a.set_enabled(true);
            EXPECT_EQ(a.current_state(), "Idle");  // back afresh
            a.set_trigger("Hurt");
            // Long enough to pass the event at 0.25 s and shorter than the 0.5 s clip, so exactly
            // one call is due.
            run(0.4);
            EXPECT_EQ(calls, (Calls{"flash"}));
        }
        // Removes the object so that the next round starts with a new "o" and nothing left over
        // from this one.
        world.destroy(o);
        world.tick(frame);
    }
}

TEST_F(AnimatorTest, ClipsKeepTheirTimesInOrderAndInRange) {
    AnimationClip c("c", 1.0f);
    // Times outside the clip are moved to its nearest end: 2.0 becomes 1.0 and -1.0 becomes 0. The
    // list is kept sorted by time, and the two events at 0.5 stay in the order they were added.
    c.add_event(2.0f, "late").add_event(-1.0f, "early").add_event(0.5f, "first").add_event(0.5f, "second");
    std::vector<std::pair<float, std::string>> got;
    for (const auto& e : c.events()) got.emplace_back(e.time, e.name);
    EXPECT_EQ(got, (std::vector<std::pair<float, std::string>>{
                       {0.0f, "early"}, {0.5f, "first"}, {0.5f, "second"}, {1.0f, "late"}}));
    // A negative length becomes 0, and a clip of no length does not loop even when asked to, as it
    // could not advance.
    EXPECT_EQ(AnimationClip("bad", -3.0f, true).length(), 0.0f);
    EXPECT_FALSE(AnimationClip("bad", -3.0f, true).loop());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The loop rests on what an animator says of its next change: every change
// of its pose must come in a frame it said one was due, and it must not
// say so all the time.
TEST_F(AnimatorTest, SaysWhenItsPoseNextChangesAtItsSpeedAndTimeScale) {
    auto breath = clip("Idle", 1.6f, true);
    // The pose rests for 0.8 s, rises within 0.01 s, rests again and drops back when the clip
    // loops at 1.6 s. That gives two short changes per loop with long waits between them.
    breath->add(OffsetTrack{"", {{0, {0, 0}}, {0.8f, {0, 0}}, {0.81f, {0, 0.25f}}, {1.6f, {0, 0.25f}}}});
    auto c = std::make_shared<AnimatorController>();
    c->add_state("Idle", breath);
    c->add_state("Hurt");
    c->add_any_state_transition("Hurt").on_trigger("Hurt");
    Animator& a = animate(hero, c);
    for (const double speed : {1.0, 2.5}) {
        SCOPED_TRACE(speed);
        a.set_speed(static_cast<float>(speed));
        int changes = 0, said_due = 0;
        for (int i = 0; i < 300; ++i) {
            const std::optional<double> next = a.seconds_until_next_change();
            ASSERT_TRUE(next.has_value());
            // Due means the change is announced for the coming frame; the small margin absorbs
            // rounding.
            const bool due = *next <= frame + 1e-9;
            const Vec3 before = hero.local_position();
            world.tick(frame);
            if (hero.local_position() != before) {
                ++changes;
                EXPECT_TRUE(due) << "frame " << i << ": a change came " << *next << " s before it was said to";
            }
            said_due += due;
        }
        // 300 frames are 5 s. At normal speed that covers rises near 0.8, 2.4 and 4.0 s and drops
        // near 1.6, 3.2 and 4.8 s, so five is a cautious minimum. The upper bound on said_due
        // catches the opposite error, an animator that calls every frame due.
        EXPECT_GE(changes, 5);
        EXPECT_LE(said_due, 3 * changes) << "due only around each change";
    }
    a.set_speed(1);
    // Kept as a plain number, because the next lines ask again from the same pose with only the
    // time scale changed.
    const double at_full = *a.seconds_until_next_change();
    world.time().set_time_scale(0.5f);
    EXPECT_NEAR(*a.seconds_until_next_change(), 2 * at_full, 1e-6) << "half the game's speed, twice the wait";
    world.time().set_time_scale(0);
    EXPECT_FALSE(a.seconds_until_next_change()) << "frozen: nothing is coming";
    world.time().set_time_scale(1);
    a.set_trigger("Hurt");
    // Zero and an empty result mean opposite things: zero asks for an update right away, while an
    // empty one says that no change is on its way.
    EXPECT_EQ(a.seconds_until_next_change(), 0.0) << "a transition waits to be taken";
}

}  // namespace
}  // namespace engine
