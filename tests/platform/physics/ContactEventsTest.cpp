/*
 * Checks which contact events a physics world reports, in what order and with what data. The tests
 * place bodies with boxes, step the world and drain the queue with take_events, either directly or
 * through the fixture's run, which steps and returns the events. An event names its two sides a
 * and b by body index, and its normal and relative velocity follow that order. Solid pairs,
 * triggers, filters, kinematic pairs, and bodies that are moved, resized, disabled or destroyed
 * between steps are covered in turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/physics/PhysicsWorldFixture.h"

namespace engine::test {
namespace {

using Kind = ContactEvent::Kind;

class ContactEventsTest : public PhysicsWorldFixture {};

// The wall's face is at 1.5 and the mover's half width is 0.25, so they meet when the mover's
// centre has gone 1.25 units. At 2 units/s that takes about 38 steps of 1/60 s, well within the 60
// run here.
TEST_F(ContactEventsTest, SolidContactBeginsOnArrivalAndEndsOnLeaving) {
    BodyId mover = make(1, BodyType::Dynamic, {0, 0}, {0.5f, 0.5f}, false, {2, 0});
    make(2, BodyType::Static, {2, 0});

    std::vector<ContactEvent> arrival = run(60);
    ASSERT_EQ(arrival.size(), 1u);
    const ContactEvent& begin = arrival[0];
    EXPECT_EQ(begin.kind, Kind::Begin);
    EXPECT_FALSE(begin.trigger);
    EXPECT_EQ(begin.key_a, 1u);
    EXPECT_EQ(begin.key_b, 2u);
    EXPECT_EQ(begin.shape_a, 10u);
    EXPECT_EQ(begin.shape_b, 20u);
    EXPECT_EQ(begin.body_a, mover);
    EXPECT_NEAR(begin.normal.x, 1.0f, 1e-4f);  // from a (the mover) to b (the wall)
    EXPECT_NEAR(begin.point.x, 1.5f, 0.05f);   // the wall's face
    // Relative velocity is b's minus a's: the wall's 0 minus the mover's 2 gives -2.
    EXPECT_NEAR(begin.relative_velocity.x, -2.0f, 1e-3f);
    EXPECT_LT(world.position(mover).x, 1.3f);  // stopped by the wall

    // Moving away must give one End and no second Begin. The contact is solid, so the mover has to
    // be sent back; it would not leave by itself.
    world.set_velocity(mover, {-2, 0});
    std::vector<ContactEvent> leaving = run(30);
    ASSERT_EQ(leaving.size(), 1u);
    EXPECT_EQ(leaving[0].kind, Kind::End);
    EXPECT_EQ(leaving[0].key_a, 1u);
    EXPECT_EQ(leaving[0].key_b, 2u);
    // run has already taken the events, so the queue is empty after it.
    EXPECT_TRUE(world.take_events().empty());
}

// The wall is created first but gets its box last, so body order and box order disagree. With the
// wall as a and the mover as b, the signs of normal and relative velocity are the reverse of those
// in the test above.
TEST_F(ContactEventsTest, SidesFollowBodyIndexNotBoxOrder) {
    BodyDef wall_def;
    wall_def.position = {2, 0};
    wall_def.user_key = 1;
    BodyId wall = world.create_body(wall_def);  // the lower index...
    make(2, BodyType::Dynamic, {0, 0}, {0.5f, 0.5f}, false, {2, 0});
    ASSERT_TRUE(world.add_box(wall, BoxDef{}));  // ...but Box2D meets its box second
    std::vector<ContactEvent> events = run(60);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key_a, 1u);
    EXPECT_EQ(events[0].key_b, 2u);
    EXPECT_NEAR(events[0].normal.x, -1.0f, 1e-4f);  // still from a to b
    EXPECT_NEAR(events[0].relative_velocity.x, 2.0f, 1e-3f);
}

TEST_F(ContactEventsTest, TriggerReportsEnterAndExitWithoutPushing) {
    // The zone spans 1.5 to 2.5, so the mover overlaps it while its centre is between 1.25 and
    // 2.75. In 90 steps it travels 4.5 units, enough to enter and leave.
    BodyId mover = make(1, BodyType::Dynamic, {0, 0}, {0.5f, 0.5f}, false, {3, 0});
    make(2, BodyType::Static, {2, 0}, {1, 1}, true);

    std::vector<ContactEvent> events = run(90);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Begin);
    EXPECT_EQ(events[1].kind, Kind::End);
    for (const ContactEvent& e : events) {
        EXPECT_TRUE(e.trigger);
        EXPECT_EQ(e.key_a, 1u);
        EXPECT_EQ(e.key_b, 2u);
    }
    // An unchanged speed shows that the trigger reported the mover without slowing it.
    EXPECT_NEAR(world.velocity(mover).x, 3.0f, 1e-4f);
}

TEST_F(ContactEventsTest, MaskedOutBoxesNeverMeet) {
    for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic}) {
        PhysicsWorld w({0, 0});
        BodyDef def;
        def.type = type;
        def.velocity = {30, 0};
        def.user_key = 1;
        BodyId mover = w.create_body(def);
        BoxDef ghost;
        ghost.size = {0.2f, 0.3f};
        // The zone's mask 0x0001 and this category 0x0002 share no bit, so the zone turns the
        // ghost away whatever the ghost's own mask accepts.
        ghost.category = 0x0002;
        ghost.mask = 0x0001;
        ASSERT_TRUE(w.add_box(mover, ghost));
        BoxDef zone;
        zone.sensor = true;
        zone.mask = 0x0001;             // ignores category 2
        for (float x : {0.0f, 2.0f}) {  // one it starts in, one thin one it flies over
            zone.size = {x == 0 ? 1.0f : 0.1f, 1};
            BodyDef zd;
            zd.position = {x, 0};
            zd.user_key = 2;
            ASSERT_TRUE(w.add_box(w.create_body(zd), zone));
        }
        // At 30 units/s the ghost covers 0.5 units a step, so 20 steps carry it out of the first
        // zone and well past the second at x = 2.
        for (int i = 0; i < 20; ++i) w.step(dt);
        EXPECT_TRUE(w.take_events().empty()) << static_cast<int>(type);
    }
}

// A body standing in a trigger zone, then one side is switched off or
// removed: the pair ends at once with an End event.
TEST_F(ContactEventsTest, TriggerEndsWhenEitherSideIsDisabledOrDestroyed) {
    enum class Action { DisableMover, DisableZone, DestroyMover, DestroyZone };
    for (BodyType mover_type : {BodyType::Dynamic, BodyType::Kinematic}) {
        for (Action action : {Action::DisableMover, Action::DisableZone, Action::DestroyMover, Action::DestroyZone}) {
            SCOPED_TRACE("mover type " + std::to_string(static_cast<int>(mover_type)) + ", action " +
                         std::to_string(static_cast<int>(action)));
            PhysicsWorld w({0, 0});
            BodyDef zd;
            zd.user_key = 7;
            // The zone is created before the mover, so it has the lower index and its key 7 is
            // side a in the events below.
            BodyId zone = w.create_body(zd);
            BoxDef zone_box;
            zone_box.size = {4, 4};
            zone_box.sensor = true;
            ASSERT_TRUE(w.add_box(zone, zone_box));
            BodyDef md;
            md.type = mover_type;
            md.gravity_scale = 0;
            md.user_key = 8;
            BodyId mover = w.create_body(md);
            ASSERT_TRUE(w.add_box(mover, BoxDef{}));

            w.step(dt);
            std::vector<ContactEvent> entered = w.take_events();
            // The pair must be known to be touching first, otherwise there would be no contact for
            // the action to end.
            ASSERT_EQ(count(entered, Kind::Begin, 7, 8), 1);

            switch (action) {
                case Action::DisableMover:
                    ASSERT_TRUE(w.set_enabled(mover, false));
                    break;
                case Action::DisableZone:
                    ASSERT_TRUE(w.set_enabled(zone, false));
                    break;
                case Action::DestroyMover:
                    ASSERT_TRUE(w.destroy_body(mover));
                    break;
                case Action::DestroyZone:
                    ASSERT_TRUE(w.destroy_body(zone));
                    break;
            }
            // Reported without waiting for a step.
            std::vector<ContactEvent> left = w.take_events();
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left[0].kind, Kind::End);
            EXPECT_TRUE(left[0].trigger);
            // The keys are still filled in when the body they belong to has just been destroyed,
            // so a listener can tell who left.
            EXPECT_EQ(left[0].key_a, 7u);
            EXPECT_EQ(left[0].key_b, 8u);

            // Nothing more while it stays off; a re-enabled body enters again.
            for (int i = 0; i < 3; ++i) w.step(dt);
            EXPECT_TRUE(w.take_events().empty());
            // Only a disabled body can come back; the id of a destroyed one is stale.
            if (action == Action::DisableMover || action == Action::DisableZone) {
                ASSERT_TRUE(w.set_enabled(action == Action::DisableMover ? mover : zone, true));
                w.step(dt);
                EXPECT_EQ(count(w.take_events(), Kind::Begin, 7, 8), 1);
            }
        }
    }
}

TEST_F(ContactEventsTest, SolidContactEndsWhenABodyIsDisabled) {
    BodyId mover = make(1, BodyType::Dynamic, {0, 0}, {0.5f, 0.5f}, false, {2, 0});
    make(2, BodyType::Static, {2, 0});
    ASSERT_EQ(count(run(60), Kind::Begin, 1, 2), 1);
    // As with triggers, the End is queued by set_enabled itself: no step runs between this call
    // and take_events.
    world.set_enabled(mover, false);
    std::vector<ContactEvent> left = world.take_events();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].kind, Kind::End);
    EXPECT_FALSE(left[0].trigger);
}

// Pairs without a dynamic body: triggers report, solid pairs do not.
TEST_F(ContactEventsTest, KinematicBodiesMeetTriggersOfStaticAndKinematicBodies) {
    struct Case {
        const char* name;
        bool mover_sensor;
        BodyType target_type;
        bool target_sensor;
        bool reports;
    };
    // A pair reports here when at least one side is a sensor. The last two cases have none and
    // must stay silent.
    const Case cases[] = {
        {"solid kinematic through static trigger", false, BodyType::Static, true, true},
        {"kinematic trigger through static solid", true, BodyType::Static, false, true},
        {"kinematic trigger through kinematic solid", true, BodyType::Kinematic, false, true},
        {"solid kinematic through kinematic trigger", false, BodyType::Kinematic, true, true},
        {"solid kinematic through static solid", false, BodyType::Static, false, false},
        {"solid kinematic through kinematic solid", false, BodyType::Kinematic, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w({0, 0});
        BodyDef md;
        md.type = BodyType::Kinematic;
        md.velocity = {2, 0};
        md.user_key = 1;
        BodyId mover = w.create_body(md);
        BoxDef mb;
        mb.size = {0.5f, 0.5f};
        mb.sensor = c.mover_sensor;
        ASSERT_TRUE(w.add_box(mover, mb));
        BodyDef td;
        td.type = c.target_type;
        // The target spans 1 to 2, so the mover overlaps it while its centre is between 0.75 and
        // 2.25. It ends at 3 after 90 steps of 1/60 s at 2 units/s, which leaves time for both
        // Begin and End.
        td.position = {1.5f, 0};
        td.user_key = 2;
        BoxDef tb;
        tb.sensor = c.target_sensor;
        ASSERT_TRUE(w.add_box(w.create_body(td), tb));

        std::vector<ContactEvent> events;
        // Draining after every step and appending keeps the events in the order they happened.
        for (int i = 0; i < 90; ++i) {
            w.step(dt);
            for (const ContactEvent& e : w.take_events()) events.push_back(e);
        }
        if (!c.reports) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, Kind::Begin);
        EXPECT_EQ(events[1].kind, Kind::End);
        EXPECT_TRUE(events[0].trigger);
        EXPECT_EQ(events[0].key_a, 1u);
        EXPECT_EQ(events[0].key_b, 2u);
        EXPECT_NEAR(events[0].relative_velocity.x, -2.0f, 1e-4f);
        EXPECT_NEAR(w.position(mover).x, 3.0f, 1e-3f);  // nothing pushed it
    }
}

// Solid pairs without a dynamic body report when either side asks for it;
// they pass through each other.
TEST_F(ContactEventsTest, KinematicContactsAreReportedOnRequest) {
    struct Case {
        const char* name;
        BodyType line_type;
        bool mover_asks, line_asks;
        bool line_sensor = false;
    };
    // Either side's kinematic_contacts is enough. The last case asks for contacts on a pair that
    // is a trigger as well, and must still give one Begin and one End, not a set for each reason.
    const Case cases[] = {
        {"formation asks, static line", BodyType::Static, true, false},
        {"static line asks", BodyType::Static, false, true},
        {"both ask, kinematic line", BodyType::Kinematic, true, true},
        {"kinematic line asks", BodyType::Kinematic, false, true},
        {"formation asks, static trigger line", BodyType::Static, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w({0, 0});
        BodyDef line;
        line.type = c.line_type;
        line.position = {0, -1};
        line.kinematic_contacts = c.line_asks;
        line.user_key = 1;
        BoxDef thin;
        thin.size = {6, 0.1f};
        thin.sensor = c.line_sensor;
        // The line's body is created before the bottle's, which makes it side a in the events
        // below.
        ASSERT_TRUE(w.add_box(w.create_body(line), thin));
        BodyDef bottle;
        bottle.type = BodyType::Kinematic;
        bottle.velocity = {0, -1};
        bottle.kinematic_contacts = c.mover_asks;
        bottle.user_key = 2;
        BoxDef box;
        box.size = {0.5f, 0.7f};
        BodyId mover = w.create_body(bottle);
        ASSERT_TRUE(w.add_box(mover, box));

        std::vector<ContactEvent> events;
        // The line's top is at -0.95 and the bottle's half height is 0.35, so they touch when the
        // bottle's centre reaches -0.6 and part at -1.4. In 120 steps the bottle gets to -2, past
        // both.
        for (int i = 0; i < 120; ++i) {
            w.step(dt);
            for (const ContactEvent& e : w.take_events()) events.push_back(e);
        }
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, Kind::Begin);
        EXPECT_EQ(events[1].kind, Kind::End);
        EXPECT_EQ(events[0].trigger, c.line_sensor);
        EXPECT_EQ(events[0].key_a, 1u);
        if (!c.line_sensor) {
            EXPECT_NEAR(events[0].normal.y, 1.0f, 1e-3f);  // from the line up to the bottle
            EXPECT_NEAR(events[0].point.y, -0.95f, 0.03f);
        }
        // The bottle is side b here, so its own velocity of -1 minus the line's 0 keeps its sign.
        EXPECT_NEAR(events[0].relative_velocity.y, -1.0f, 1e-4f);
        EXPECT_NEAR(w.position(mover).y, -2.0f, 1e-3f);
    }
}

// set_position makes a body jump without any velocity, so these contacts depend on where it was
// put and not on a path it moved along. The first two steps must be empty, as the mover starts 5
// units from the nearest trigger.
TEST_F(ContactEventsTest, PlacedBodyIsReportedInTheNextStep) {
    BodyId mover = make(1, BodyType::Kinematic, {-5, 0}, {0.5f, 0.5f});
    make(2, BodyType::Dynamic, {0, 0}, {1, 1}, true);
    make(3, BodyType::Static, {5, 0}, {1, 1}, true);
    EXPECT_TRUE(run(2).empty());

    world.set_position(mover, {0, 0});  // into the dynamic body's trigger
    EXPECT_EQ(count(run(1), Kind::Begin, 1, 2), 1);
    world.set_position(mover, {5, 0});  // into the static trigger
    // One jump leaves the first trigger and lands in the second, so a single step has to report
    // both the End and the Begin.
    std::vector<ContactEvent> moved = run(1);
    EXPECT_EQ(count(moved, Kind::End, 1, 2), 1);
    EXPECT_EQ(count(moved, Kind::Begin, 1, 3), 1);
}

TEST_F(ContactEventsTest, RestingBodyNoticesAZonePlacedOverIt) {
    make(1, BodyType::Dynamic, {0, 0});
    BodyId zone = make(2, BodyType::Static, {5, 0}, {1, 1}, true);
    // 120 steps are 2 seconds, longer than the half second of rest after which Box2D lets a body
    // sleep. Box2D does not update contacts between a sleeping and a static body, so moving the
    // zone must still lead to a check of this pair.
    EXPECT_TRUE(run(120).empty());  // long enough for Box2D to put it to sleep
    world.set_position(zone, {0, 0});
    EXPECT_EQ(count(run(1), Kind::Begin, 1, 2), 1);
}

TEST_F(ContactEventsTest, ResizedBoxKeepsItsContactAndFindsNewOnes) {
    // The bomb is a trigger spanning -0.25 to 0.25 both ways. It overlaps the box at (0, 0.5),
    // whose lower edge is at 0, but not the one that starts at x = 2.5.
    BodyId bomb = make(1, BodyType::Dynamic, {0, 0}, {0.5f, 0.5f}, true);
    make(2, BodyType::Static, {0, 0.5f});
    make(3, BodyType::Static, {3, 0.5f});
    std::vector<ContactEvent> first = run(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(count(first, Kind::Begin, 1, 2), 1);

    // At 8 units wide the bomb reaches x = 4 and so the second box. The first box stays covered,
    // and the size check of 1 proves that its contact was not ended and begun again by the resize.
    ASSERT_TRUE(world.resize_box(bomb, 10, {8, 1.1f}, {0, 0}));
    std::vector<ContactEvent> widened = run(1);
    ASSERT_EQ(widened.size(), 1u);
    EXPECT_EQ(count(widened, Kind::Begin, 1, 3), 1);

    // Back at the old size only the far box is lost; the near contact lives through both changes.
    ASSERT_TRUE(world.resize_box(bomb, 10, {0.5f, 0.5f}, {0, 0}));
    std::vector<ContactEvent> narrowed = run(1);
    ASSERT_EQ(narrowed.size(), 1u);
    EXPECT_EQ(count(narrowed, Kind::End, 1, 3), 1);
    EXPECT_FALSE(world.resize_box(bomb, 99, {1, 1}, {0, 0}));  // no such box
}

}  // namespace
}  // namespace engine::test
