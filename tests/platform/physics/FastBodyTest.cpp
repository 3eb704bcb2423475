/*
 * Checks that fast bodies do not miss thin targets between two steps. The tests shoot a small
 * bottle upwards at a target, step the world and collect events, at several speeds where the pair
 * allows different outcomes by type. Solid targets must stop the bottle with one Begin, while
 * triggers and kinematic pairs must let it through and still report a Begin and an End. The last
 * two tests cover the border with ordinary contacts, where sweeping a body's path must not report
 * a pair twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/physics/PhysicsWorldFixture.h"

namespace engine::test {
namespace {

using Kind = ContactEvent::Kind;

// A thrown bottle: small, fast, straight up a lane, at a target 0.1 units
// thin whose centre is not on a step boundary.
class FastBodyTest : public PhysicsWorldFixture {
protected:
    static constexpr Vec2 bottle_size{0.2f, 0.3f};
    static constexpr Vec2 thin{1.0f, 0.1f};
    // The bottle and the thin target overlap only while the bottle's centre is within 0.2 of this,
    // from 3.17 to 3.57. At 75 units/s a step covers 1.25 units, so without continuous collision
    // the centre would go from 2.5 to 3.75 and never be seen inside.
    static constexpr float target_y = 3.37f;

    static std::string trace(const char* what, float speed) {
        return std::string(what) + " at " + std::to_string(speed) + " units/s";
    }
};

TEST_F(FastBodyTest, SolidBottleNeverPassesThroughAThinTarget) {
    struct Target {
        const char* name;
        BodyType type;
        // Box2D checks a moving dynamic body continuously against static and kinematic ones by
        // default, but against another dynamic body only when it is marked as a bullet. That is
        // why only the dynamic target needs the flag.
        bool bullet;  // the bottle
    };
    const Target targets[] = {
        {"static target", BodyType::Static, false},
        {"kinematic target", BodyType::Kinematic, false},
        {"dynamic target, bullet bottle", BodyType::Dynamic, true},
    };
    for (const Target& t : targets) {
        for (float speed : {30.0f, 47.0f, 75.0f, 118.0f, 200.0f}) {
            SCOPED_TRACE(trace(t.name, speed));
            PhysicsWorld w({0, 0});
            BodyDef bd;
            bd.type = BodyType::Dynamic;
            bd.velocity = {0, speed};
            bd.gravity_scale = 0;
            bd.bullet = t.bullet;
            bd.user_key = 1;
            BodyId bottle = w.create_body(bd);
            BoxDef bb;
            bb.size = bottle_size;
            ASSERT_TRUE(w.add_box(bottle, bb));
            BodyDef td;
            td.type = t.type;
            td.position = {0, target_y};
            td.gravity_scale = 0;
            td.user_key = 2;
            BoxDef tb;
            tb.size = thin;
            BodyId target = w.create_body(td);
            ASSERT_TRUE(w.add_box(target, tb));

            int begins = 0;
            for (int i = 0; i < 30; ++i) {
                w.step(dt);
                for (const ContactEvent& e : w.take_events()) {
                    if (e.kind != Kind::Begin) continue;
                    ++begins;
                    EXPECT_FALSE(e.trigger);
                    EXPECT_NEAR(e.normal.y, 1.0f, 1e-3f);
                    // The bottle comes from below, so the contact lies on the target's underside:
                    // 3.37 - 0.05 = 3.32.
                    EXPECT_NEAR(e.point.y, target_y - thin.y / 2, 0.05f);
                }
                // Stopping at the first contact lets the position check below see the bottle at
                // the hit, before later steps move the two bodies further.
                if (begins > 0) break;
            }
            EXPECT_EQ(begins, 1);
            // Still below the target, which a dynamic target carries along.
            EXPECT_LT(w.position(bottle).y, w.position(target).y);
        }
    }
}

// Box2D's continuous collision skips sensors; the layer sweeps fast bodies
// so a thin trigger still sees them, as a begin and an end in one step
// (and so does a solid pair that only the layer reports).
TEST_F(FastBodyTest, ThinTriggerCatchesBodiesAtAnySpeed) {
    struct Case {
        const char* name;
        BodyType mover;
        bool mover_sensor;
        BodyType target;
        bool target_sensor;
        bool target_asks = false;  // for kinematic contacts
    };
    // Each pair has a sensor on one side, except the last, where the static target asks for
    // kinematic contacts instead. In none of them does the target hold the mover back.
    const Case cases[] = {
        {"dynamic through static trigger", BodyType::Dynamic, false, BodyType::Static, true},
        {"dynamic through kinematic trigger", BodyType::Dynamic, false, BodyType::Kinematic, true},
        {"dynamic through dynamic trigger", BodyType::Dynamic, false, BodyType::Dynamic, true},
        {"dynamic trigger through static solid", BodyType::Dynamic, true, BodyType::Static, false},
        {"kinematic through static trigger", BodyType::Kinematic, false, BodyType::Static, true},
        {"kinematic trigger through static solid", BodyType::Kinematic, true, BodyType::Static, false},
        {"kinematic through static solid asking for contacts", BodyType::Kinematic, false, BodyType::Static, false,
         true},
    };
    for (const Case& c : cases) {
        for (float speed : {30.0f, 47.0f, 75.0f, 118.0f}) {
            SCOPED_TRACE(trace(c.name, speed));
            PhysicsWorld w({0, 0});
            BodyDef bd;
            bd.type = c.mover;
            bd.velocity = {0, speed};
            bd.gravity_scale = 0;
            bd.bullet = true;
            bd.user_key = 1;
            BodyId bottle = w.create_body(bd);
            BoxDef bb;
            bb.size = bottle_size;
            bb.sensor = c.mover_sensor;
            ASSERT_TRUE(w.add_box(bottle, bb));
            BodyDef td;
            td.type = c.target;
            td.position = {0, target_y};
            td.gravity_scale = 0;
            td.user_key = 2;
            td.kinematic_contacts = c.target_asks;
            BoxDef tb;
            tb.size = thin;
            tb.sensor = c.target_sensor;
            ASSERT_TRUE(w.add_box(w.create_body(td), tb));

            std::vector<ContactEvent> events;
            for (int i = 0; i < 30; ++i) {
                w.step(dt);
                for (const ContactEvent& e : w.take_events()) events.push_back(e);
            }
            // Exactly two events: a sweep that overlapped with an ordinary contact would add more,
            // and a missed target would give none.
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0].kind, Kind::Begin);
            EXPECT_EQ(events[1].kind, Kind::End);
            // One sensor is enough to make the pair a trigger; the last case has none and must
            // report a solid contact.
            EXPECT_EQ(events[0].trigger, c.mover_sensor || c.target_sensor);
            EXPECT_EQ(events[0].key_a, 1u);
            EXPECT_EQ(events[0].key_b, 2u);
            EXPECT_GT(w.position(bottle).y, target_y);  // it flew on
        }
    }
}

TEST_F(FastBodyTest, TriggerItStopsInsideIsReportedOnce) {
    // Slow enough to land inside the 1-unit zone on some step: normal begin,
    // no extra begin/end from the sweep.
    make(2, BodyType::Static, {0, 3}, {1, 1}, true);
    // The bottle moves 0.5 units a step and overlaps the zone while its centre is between 2.35 and
    // 3.65, so the steps at 2.5, 3 and 3.5 all find it inside.
    make(1, BodyType::Dynamic, {0, 0}, bottle_size, false, {0, 30}, true);
    std::vector<ContactEvent> events = run(30);
    EXPECT_EQ(count(events, Kind::Begin, 1, 2), 1);
    EXPECT_EQ(count(events, Kind::End, 1, 2), 1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(FastBodyTest, BodyTouchingATriggerDashesThroughItAndEndsOnce) {
    make(2, BodyType::Static, {0, target_y}, thin, true);
    // Its top 0.015 below the zone: inside Box2D's contact margin, so touching.
    const float y = target_y - thin.y / 2 - 0.015f - bottle_size.y / 2;
    BodyId bottle = make(1, BodyType::Dynamic, {0, y}, bottle_size, false, {}, true);
    std::vector<ContactEvent> resting = run(1);
    ASSERT_EQ(count(resting, Kind::Begin, 1, 2), 1);

    // The bottle now moves 1 unit a step, from 3.155 to 4.155, and its lower edge at 4.005 clears
    // the zone's top at 3.42. It crosses the whole zone in that step, but the contact has already
    // begun, so the sweep must not add a second Begin.
    world.set_velocity(bottle, {0, 60});
    std::vector<ContactEvent> dash = run(10);
    ASSERT_EQ(dash.size(), 1u);
    EXPECT_EQ(dash[0].kind, Kind::End);
}

}  // namespace
}  // namespace engine::test
