/*
 * Gives physics tests a world with zero gravity, a way to put a one-box body into it, and a way to
 * step it and tally contacts. A test places bodies with make, advances time with run, then hands
 * the gathered events to count. The world is a member of the fixture, so no test sees bodies left
 * by another.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace engine::test {

// A world without gravity and helpers to build one-box bodies and to
// collect the events of several steps.
class PhysicsWorldFixture : public ::testing::Test {
protected:
    static constexpr float dt = 1.0f / 60.0f;

    BodyId make(std::uint64_t key, BodyType type, Vec2 position, Vec2 size = {1, 1}, bool sensor = false,
                Vec2 velocity = {}, bool bullet = false) {
        BodyDef def;
        def.type = type;
        def.position = position;
        def.velocity = velocity;
        def.gravity_scale = 0;
        def.bullet = bullet;
        def.user_key = key;
        BodyId id = world.create_body(def);
        BoxDef shape;
        shape.size = size;
        shape.sensor = sensor;
        // Derived from the body key, so body 3 gets shape key 30; the cast keeps just the low 32
        // bits of the product.
        shape.shape_key = static_cast<std::uint32_t>(key * 10);
        EXPECT_TRUE(world.add_box(id, shape));
        return id;
    }

    // Steps `steps` times and gathers every event.
    std::vector<ContactEvent> run(int steps) {
        std::vector<ContactEvent> all;
        for (int i = 0; i < steps; ++i) {
            EXPECT_TRUE(world.step(dt));
            // Drained after each step, so the result lists the events in step order.
            for (const ContactEvent& e : world.take_events()) all.push_back(e);
        }
        return all;
    }

    static int count(const std::vector<ContactEvent>& events, ContactEvent::Kind kind, std::uint64_t a,
                     std::uint64_t b) {
        int n = 0;
        for (const ContactEvent& e : events) {
            // The pair matches either way round, so a test need not know which body is reported as
            // a.
            bool same = (e.key_a == a && e.key_b == b) || (e.key_a == b && e.key_b == a);
            if (e.kind == kind && same) ++n;
        }
        return n;
    }

    PhysicsWorld world{{0, 0}};
};

}  // namespace engine::test
