#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Spy.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"

namespace engine::test {

using Steps = std::vector<std::string>;

inline Steps only(const Steps& log, const std::string& prefix) {
    Steps out;
    for (const auto& s : log)
        if (s.find(prefix) != std::string::npos) out.push_back(s);
    return out;
}

// A world of boxes whose spies record what they hear.
struct Field : ::testing::Test {
    Steps log;  // outlives the world, whose end the spies still record
    World world;

    GameObject& box(const char* name, Vec3 at, Vec2 size, bool trigger, std::optional<BodyType> body = {}) {
        GameObject* o = nullptr;
        world.build([&] {
            o = &world.create(name);
            o->set_local_position(at);
            if (body) o->add<Rigidbody2D>(*body).bullet = true;
            o->add<BoxCollider2D>(size, trigger);
            o->add<Spy>(log, name);
        });
        return *o;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.tick(frame);
    }
};

}  // namespace engine::test
