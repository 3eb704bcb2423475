// One headless frame of the real game scene on its heaviest shipped level,
// with bottles in flight, with and without drawing.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/ShippedGame.h"
#include "levels/TileManager.h"
#include "platform/render/SceneRenderer.h"
#include "play/Gamemanager.h"

namespace {

// The level with the most targets.
std::size_t heaviest(const std::vector<game::LevelSpec>& levels) {
    auto most = std::max_element(levels.begin(), levels.end(),
                                 [](auto& a, auto& b) { return a.targets.size() < b.targets.size(); });
    return static_cast<std::size_t>(most - levels.begin());
}

struct Game {
    bench::ShippedGame shipped{heaviest};
    engine::SceneRenderer renderer;
    std::vector<engine::Pixel> screen = std::vector<engine::Pixel>(1080 * 1920);
    int frame = 0;

    explicit Game(bool draw) {
        if (draw) {
            renderer.set_target({screen.data(), 1080, 1920, 1080});
            shipped.world.set_renderer(&renderer);
        }
        shipped.open();
    }

    // A tap on alternating lanes every 12 frames keeps bottles in the air;
    // every four seconds the level starts over, so there is always a target.
    void tick() {
        engine::World& world = shipped.world;
        if (frame % 240 == 239) {
            if (auto* gm = game::Gamemanager::instance.get()) gm->UnsetGameOver();
            if (auto* loader = world.find_first<game::TileManager>()) loader->LoadLevel_ByIndex();
        }
        if (frame % 12 == 0) {
            world.input().press(0, shipped.lane_point(3 + (frame / 12) % 3));
        } else if (frame % 12 == 1) {
            world.input().release(0, {0, 0});
        }
        world.tick(1.0 / 60.0);
        ++frame;
    }
};

void BM_GameFrameHeaviestLevel(benchmark::State& state) {
    Game game(state.range(0) != 0);
    for (int i = 0; i < 30; ++i) game.tick();
    for (auto _ : state) game.tick();
}
BENCHMARK(BM_GameFrameHeaviestLevel)->Arg(0)->Arg(1)->ArgName("drawn");

}  // namespace
