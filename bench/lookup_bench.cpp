// Searching the world for behaviours by type, in a scene shaped like the
// game's: a few hundred objects in a hierarchy, drawables reached through a
// base type, a tenth of the objects switched off, one rare type at the end.
// The frame's renderer and UI ask such questions several times a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace {

struct Drawn : engine::Behaviour {
    int order = 0;
};
struct Sprite : Drawn {};
struct Text : Drawn {};
struct Mover : engine::Behaviour {};
struct Layer : engine::Behaviour {};
struct Rare : engine::Behaviour {};

constexpr int groups = 60;
constexpr int per_group = 8;

// A root per group with its children; every object draws, some also move,
// every group has a layer, and one object at the very end has the rare type.
void build_scene(engine::World& world) {
    world.build([&] {
        for (int g = 0; g < groups; ++g) {
            engine::GameObject& root = world.create("Group" + std::to_string(g));
            root.add<Layer>();
            for (int i = 0; i < per_group; ++i) {
                engine::GameObject& o = world.create("Item" + std::to_string(i), &root);
                if (i % 2)
                    o.add<Sprite>();
                else
                    o.add<Text>();
                if (i % 3 == 0) o.add<Mover>();
                if (i == per_group - 1 && g % 10 == 0) o.set_active(false);
            }
        }
        world.create("Last").add<Rare>();
    });
    world.tick(1.0 / 60.0);
}

template <class T>
void BM_FindAll(benchmark::State& state) {
    engine::World world;
    build_scene(world);
    for (auto _ : state) benchmark::DoNotOptimize(world.find_all<T>());
}
BENCHMARK(BM_FindAll<Drawn>)->Name("BM_FindAll/base_type");
BENCHMARK(BM_FindAll<Sprite>)->Name("BM_FindAll/exact_type");
BENCHMARK(BM_FindAll<Layer>)->Name("BM_FindAll/one_a_group");

void BM_FindFirstRare(benchmark::State& state) {
    engine::World world;
    build_scene(world);
    for (auto _ : state) benchmark::DoNotOptimize(world.find_first<Rare>());
}
BENCHMARK(BM_FindFirstRare);

// One object's own lookups, as the canvas's walk does for every element
// each frame: one type the object has, one it mostly has not.
void BM_GetOnEveryObject(benchmark::State& state) {
    engine::World world;
    build_scene(world);
    std::vector<engine::GameObject*> objects;
    for (Drawn* d : world.find_all<Drawn>()) objects.push_back(&d->game_object());
    for (auto _ : state)
        for (engine::GameObject* o : objects) {
            benchmark::DoNotOptimize(o->get<Drawn>());
            benchmark::DoNotOptimize(o->get<Mover>());
        }
}
BENCHMARK(BM_GetOnEveryObject);

// The upkeep: a frame in which a bottle-sized object comes and another
// goes, then the renderer's two searches.
void BM_FrameWithChurn(benchmark::State& state) {
    engine::World world;
    build_scene(world);
    engine::GameObject* last = nullptr;
    for (auto _ : state) {
        if (last) world.destroy(*last);
        engine::GameObject& o = world.create("Bottle");
        o.add<Sprite>();
        o.add<Mover>();
        last = &o;
        world.tick(1.0 / 60.0);
        benchmark::DoNotOptimize(world.find_all<Drawn>());
        benchmark::DoNotOptimize(world.find_all<Layer>());
    }
}
BENCHMARK(BM_FrameWithChurn);

}  // namespace
