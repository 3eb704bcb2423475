/*
 * Pins down the order in which a world calls its behaviours, by comparing the log of Spy steps
 * with exact lists. Awake and enable come when an active object is made or first activated; start
 * comes once, in a later tick, ahead of the updates, and late updates follow those. Destruction
 * and scene loads asked for during a frame are carried out at its end. Further tests cover id
 * reuse, templates, search and parent transforms.
 */
#include <gtest/gtest.h>

#include "Spy.h"

namespace engine::test {
namespace {

using Steps = std::vector<std::string>;

TEST(Lifecycle, SceneCreationStepsRunBeforeAnyStartUpAndStartBeforeFirstUpdate) {
    Steps log;
    World world;
    world.log().set_echo(false);
    world.register_scene(0, [&](World& w) {
        w.create("a").add<Spy>(log, "a");
        auto& b = w.create("b");
        b.add<Spy>(log, "b");
        // Made inactive before its Spy is added, so "hidden" has no steps in either list. Finding
        // it again takes the true argument, since a plain search skips inactive objects.
        w.create("hidden", &b).set_active(false);
        w.find_by_name("hidden", true)->add<Spy>(log, "hidden");
    });
    world.load_scene_now(0);
    EXPECT_EQ(log, (Steps{"a:awake", "a:enable", "b:awake", "b:enable"}));
    log.clear();
    world.tick(frame);
    // The phases run across objects: both starts, then both updates, then both late updates, not
    // one object after the other.
    EXPECT_EQ(log, (Steps{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST(Lifecycle, ObjectMadeDuringUpdateStartsNextFrame) {
    Steps log;  // outlives the world, whose end the spies still record
    World world;
    auto& maker = world.create("maker").add<Spy>(log, "maker");
    bool made = false;
    maker.on_update = [&] {
        // Without this guard a new child would be made in the second tick too, and its awake would
        // spoil the second list.
        if (made) return;
        made = true;
        world.create("child").add<Spy>(log, "child");
    };
    world.tick(frame);
    EXPECT_EQ(log, (Steps{"maker:awake", "maker:enable", "maker:start", "maker:update", "child:awake", "child:enable",
                          "maker:late"}));
    log.clear();
    world.tick(frame);
    EXPECT_EQ(log, (Steps{"child:start", "maker:update", "child:update", "maker:late", "child:late"}));
}

TEST(Lifecycle, InactiveObjectGetsNoStepsUntilActivatedWithItsChildren) {
    Steps log;  // outlives the world, whose end the spies still record
    World world;
    GameObject* parent = nullptr;
    // The parent is switched off before the child gets its Spy, so the child has no moment of
    // being active and its awake waits for the parent's activation.
    world.build([&] {
        parent = &world.create("p");
        parent->set_active(false);
        world.create("c", parent).add<Spy>(log, "c");
    });
    world.tick(frame);
    EXPECT_TRUE(log.empty());
    parent->set_active(true);
    EXPECT_EQ(log, (Steps{"c:awake", "c:enable"}));
    world.tick(frame);
    EXPECT_EQ(log, (Steps{"c:awake", "c:enable", "c:start", "c:update", "c:late"}));
    log.clear();
    parent->set_active(false);
    parent->set_active(true);
    EXPECT_EQ(log, (Steps{"c:disable", "c:enable"}));  // awake and start happen once
}

TEST(Lifecycle, DisabledBehaviourSkipsUpdatesButIsAwake) {
    Steps log;  // outlives the world, whose end the spies still record
    World world;
    auto& spy = world.create("o").add<Spy>(log, "o");
    spy.set_enabled(false);
    world.tick(frame);
    // Being disabled before the first tick costs it the start as well as the updates, but awake
    // and enable have already run when add returns.
    EXPECT_EQ(log, (Steps{"o:awake", "o:enable", "o:disable"}));
    spy.set_enabled(true);
    world.tick(frame);
    EXPECT_EQ(log.back(), "o:late");
}

TEST(Lifecycle, BehaviourDisabledAfterItsStartStopsUpdatingUntilEnabledAgain) {
    Steps log;  // outlives the world, whose end the spies still record
    World world;
    auto& spy = world.create("o").add<Spy>(log, "o");
    world.tick(frame);
    log.clear();
    spy.set_enabled(false);
    world.tick(frame);
    world.tick(frame);
    EXPECT_EQ(log, (Steps{"o:disable"}));
    log.clear();
    spy.set_enabled(true);
    world.tick(frame);
    EXPECT_EQ(log, (Steps{"o:enable", "o:update", "o:late"}));  // started once only
}

TEST(Destruction, IsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
    Steps log;  // outlives the world, whose end the spies still record
    World world;
    auto& victim = world.create("victim");
    victim.add<Spy>(log, "victim");
    auto& child = world.create("child", &victim);
    Ref<Spy> child_spy = &child.add<Spy>(log, "child");
    ObjectHandle handle = &victim;
    auto& killer = world.create("killer").add<Spy>(log, "killer");
    bool armed = false;
    killer.on_update = [&] {
        // The handle is tested first because it reads empty once the victim is gone. The armed
        // flag keeps the first tick for the starts, so they stay out of the compared log.
        if (armed && handle) world.destroy(*handle);
    };
    world.tick(frame);  // starts
    log.clear();
    armed = true;
    world.tick(frame);
    // Still there during the frame (late update skipped for marked objects), gone after it.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(child_spy);
    // Victim and child were made before the killer, so both update before they are marked. They
    // then miss the late update, and at the end of the frame both are disabled before either is
    // destroyed.
    EXPECT_EQ(log, (Steps{"victim:update", "child:update", "killer:update", "killer:late", "victim:disable",
                          "child:disable", "victim:destroy", "child:destroy"}));
    EXPECT_EQ(world.object_count(), 1u);
}

TEST(Destruction, FreedSlotIsReusedWithANewGeneration) {
    World world;
    auto& a = world.create("a");
    ObjectId old = a.id();
    world.destroy(a);
    world.tick(frame);
    auto& b = world.create("b");
    // The index comes back but the id as a whole differs, so an id kept from the old object finds
    // nothing instead of the new one.
    EXPECT_EQ(b.id().index, old.index);
    EXPECT_NE(b.id(), old);
    EXPECT_EQ(world.find(old), nullptr);
}

TEST(Destruction, DestroyingABehaviourAloneKeepsTheObject) {
    Steps log;  // outlives the world, whose end the spies still record
    World world;
    auto& o = world.create("o");
    Ref<Spy> spy = &o.add<Spy>(log, "s");
    world.destroy(*spy);
    // Still set: destroy only marks the behaviour, and the reference empties when the tick ends.
    EXPECT_TRUE(spy);
    world.tick(frame);
    EXPECT_FALSE(spy);
    EXPECT_EQ(o.get<Spy>(), nullptr);
    EXPECT_EQ(world.find(o.id()), &o);
}

TEST(Templates, InstantiateBuildsTheWholeTreeBeforeCreationSteps) {
    Steps log;  // outlives the world, whose end the spies still record
    World world;
    Template t{"bottle", [&](GameObject& root) {
                   root.add<Spy>(log, "root");
                   world.create("cap", &root).add<Spy>(log, "cap");
               }};
    auto& made = world.instantiate(t, {1, 2, 0});
    EXPECT_EQ(log, (Steps{"root:awake", "root:enable", "cap:awake", "cap:enable"}));
    EXPECT_EQ(made.name(), "bottle");
    // The cap has no offset of its own, so it stands where instantiate put the root.
    EXPECT_EQ(made.child(0)->world_position(), (Vec3{1, 2, 0}));
}

TEST(Search, FindsByTypeInCreationOrderSkippingInactiveUnlessAsked) {
    Steps log;  // outlives the world, whose end the spies still record
    World world;
    auto& a = world.create("a");
    a.set_active(false);
    a.add<Spy>(log, "a");
    world.create("b").add<Spy>(log, "b");
    EXPECT_EQ(&world.find_first<Spy>()->game_object(), world.find_by_name("b"));
    // "a" was made first, so it wins as soon as inactive objects are let in.
    EXPECT_EQ(&world.find_first<Spy>(true)->game_object(), &a);
    EXPECT_EQ(world.find_all<Spy>().size(), 1u);
}

TEST(Scenes, LoadingAtTheEndOfTheFrameReplacesEveryObject) {
    Steps log;  // outlives the world, whose end the spies still record
    World world;
    world.register_scene(1, [&](World& w) { w.create("menu").add<Spy>(log, "menu"); });
    world.register_scene(2, [&](World& w) { w.create("game").add<Spy>(log, "game"); });
    world.load_scene_now(1);
    world.tick(frame);
    log.clear();
    world.load_scene(2);
    EXPECT_EQ(world.active_scene(), 1);
    world.tick(frame);
    EXPECT_EQ(world.active_scene(), 2);
    // The old scene finishes its whole frame, late update included, before it is taken down and
    // the new one is built. The new objects wait for the next tick to start.
    EXPECT_EQ(log, (Steps{"menu:update", "menu:late", "menu:disable", "menu:destroy", "game:awake", "game:enable"}));
    EXPECT_EQ(world.object_count(), 1u);
}

TEST(Transform, WorldPositionFollowsParentsPositionAndScale) {
    World world;
    auto& p = world.create("p");
    p.set_local_position({1, 1, -10});
    p.set_local_scale({2, 2});
    auto& c = world.create("c", &p);
    c.set_local_position({0.5f, -1, 0});
    // The parent's place plus its scale times the local place: 1 + 2 * 0.5 = 2 and 1 + 2 * -1 =
    // -1. The scale has no z, so depth is only added.
    EXPECT_EQ(c.world_position(), (Vec3{2, -1, -10}));
    c.set_world_position({0, 0, 0});
    // The same sum backwards: (0 - 1) / 2 = -0.5 for x and y, and 0 - -10 = 10 for z.
    EXPECT_EQ(c.local_position(), (Vec3{-0.5f, -0.5f, 10}));
    c.set_parent(nullptr);
    // Letting go of the parent keeps the world position, so the local one has to be rewritten.
    EXPECT_EQ(c.world_position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(p.child_count(), 0u);
}

// A behaviour destroyed on its own stays on its object, gone: asking it for
// a delayed call is the caller's mistake, which a test hears at once.
TEST(Lifecycle, ADelayedCallAskedOfADestroyedBehaviourIsAProgrammerError) {
    Steps log;
    World world;
    world.log().set_echo(false);
    Spy& spy = world.create("a").add<Spy>(log, "a");
    world.destroy(spy);
    world.tick(frame);
    ASSERT_TRUE(spy.destroyed());
    EXPECT_DEATH(world.after(spy, 1, [] {}), "a delayed call is asked of a destroyed behaviour");
    world.log().set_programmer_error_policy(ProgrammerErrorPolicy::LogOnce);
    // Under LogOnce the call returns, but with an empty result and nothing queued.
    EXPECT_FALSE(world.after(spy, 1, [] {}));
    EXPECT_EQ(world.scheduler().pending_count(), 0u);
}

}  // namespace
}  // namespace engine::test
