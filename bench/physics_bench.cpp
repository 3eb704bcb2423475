// One physics step of a level-sized world: a formation of 40 target
// bottles in seven lanes (moving kinematic, still static, or dynamic with no
// gravity), four bottles in flight as bullets, the play field's border
// triggers, the near-end zone and the end line (which reports solid
// contacts with kinematic targets).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr float dt = 1.0f / 60.0f;
constexpr float lane_width = 0.8f;
constexpr int lanes = 7;
constexpr float throw_speed = 30.0f;

struct Level {
    PhysicsWorld world{{0, -9.81f}};
    std::vector<BodyId> targets;
    std::vector<Vec2> target_home;
    std::vector<BodyId> bottles;
    BodyType target_type;
    int steps = 0;

    BodyId add(BodyType type, Vec2 position, Vec2 size, bool sensor, std::uint64_t key, Vec2 velocity = {},
               bool bullet = false, bool kinematic_contacts = false, float density = 1) {
        BodyDef def;
        def.type = type;
        def.position = position;
        def.velocity = velocity;
        def.gravity_scale = 0;
        def.bullet = bullet;
        def.user_key = key;
        def.kinematic_contacts = kinematic_contacts;
        BodyId id = world.create_body(def);
        BoxDef box;
        box.size = size;
        box.sensor = sensor;
        box.density = density;
        world.add_box(id, box);
        return id;
    }

    explicit Level(BodyType type) : target_type(type) {
        std::uint64_t key = 1;
        // The field's border and the two lines at its bottom.
        add(BodyType::Static, {0, 9}, {8, 1}, true, key++);
        add(BodyType::Static, {0, -4}, {8, 1}, true, key++);
        add(BodyType::Static, {-3.5f, 2.5f}, {1, 14}, true, key++);
        add(BodyType::Static, {3.5f, 2.5f}, {1, 14}, true, key++);
        add(BodyType::Static, {0, 0}, {6, 0.5f}, true, key++);                     // near-end zone
        add(BodyType::Static, {0, -1}, {6, 0.1f}, false, key++, {}, false, true);  // end line

        const Vec2 drift = type == BodyType::Static ? Vec2{} : Vec2{0, -0.2f};
        for (int i = 0; i < 40; ++i) {
            Vec2 home{(i % lanes - lanes / 2) * lane_width, 4.0f + (i / lanes) * 0.8f};
            // Heavy, so that a dynamic formation barely gives way to a bottle.
            targets.push_back(add(type, home, {0.5f, 0.7f}, false, key++, drift, false, false, 100));
            target_home.push_back(home);
        }
        for (int i = 0; i < 4; ++i) {
            bottles.push_back(add(BodyType::Dynamic, {0, -3}, {0.2f, 0.3f}, false, key++, {}, true));
        }
        for (std::size_t i = 0; i < bottles.size(); ++i) throw_bottle(i);
    }

    void throw_bottle(std::size_t i) {
        world.set_position(bottles[i], {(static_cast<int>(i) * 2 - 3) * lane_width, 1.0f});
        world.set_velocity(bottles[i], {0, throw_speed});
    }

    // What the game does between steps: rethrow bottles that stopped or
    // left the field, bring the formation back before it drifts off.
    void tend() {
        for (std::size_t i = 0; i < bottles.size(); ++i) {
            if (world.velocity(bottles[i]).y < throw_speed * 0.5f || world.position(bottles[i]).y > 9) throw_bottle(i);
        }
        if (++steps % 600 != 0 || target_type == BodyType::Static) return;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            world.set_position(targets[i], target_home[i]);
            world.set_velocity(targets[i], {0, -0.2f});
        }
    }
};

void step_level(benchmark::State& state, BodyType type) {
    Level level(type);
    std::size_t events = 0;
    for (auto _ : state) {
        level.world.step(dt);
        events += level.world.take_events().size();
        level.tend();
    }
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
    state.counters["bodies"] = static_cast<double>(level.world.body_count());
}

void BM_StepLevelStaticTargets(benchmark::State& state) {
    step_level(state, BodyType::Static);
}
void BM_StepLevelKinematicTargets(benchmark::State& state) {
    step_level(state, BodyType::Kinematic);
}
void BM_StepLevelDynamicTargets(benchmark::State& state) {
    step_level(state, BodyType::Dynamic);
}

BENCHMARK(BM_StepLevelStaticTargets);
BENCHMARK(BM_StepLevelKinematicTargets);
BENCHMARK(BM_StepLevelDynamicTargets);

void BM_QueryPoint(benchmark::State& state) {
    Level level(BodyType::Kinematic);
    std::vector<std::uint64_t> keys;
    for (auto _ : state) {
        level.world.query_point({0.1f, 4.1f}, keys);
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_QueryPoint);

}  // namespace
