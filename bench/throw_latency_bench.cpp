// Frames from a tap to the throw it asks for, in the real game scene on a
// shipped seven-lane level: after a slide to the next lane, to a lane three
// away, and onto the centre lane (which the character must reach exactly).
// The "frames" counter is the measurement; the time per iteration is only
// what the frames cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/ShippedGame.h"
#include "levels/TileManager.h"
#include "play/Gamemanager.h"
#include "play/Match.h"
#include "shooter/PlayerController.h"

namespace {

// The first seven-lane level.
std::size_t seven_lanes(const std::vector<game::LevelSpec>& levels) {
    auto seven = std::find_if(levels.begin(), levels.end(),
                              [](const auto& l) { return l.activelanes == game::Activelanes::Seven; });
    return seven == levels.end() ? 0 : static_cast<std::size_t>(seven - levels.begin());
}

struct Game {
    bench::ShippedGame shipped{seven_lanes};
    engine::World& world = shipped.world;

    Game() {
        shipped.open();
        run(2);
    }
    void run(int frames) { shipped.run(frames); }
    float lane_x(int lane) { return world.find_by_name("Lane" + std::to_string(lane))->world_position().x; }
    int thrown() { return static_cast<int>(world.find_all<game::Match>().size()); }

    // The level afresh, the character standing on lane `from`, the cooldown over.
    void stand_on(int from) {
        if (auto* gm = game::Gamemanager::instance.get()) gm->UnsetGameOver();
        world.find_first<game::TileManager>()->LoadLevel_ByIndex();
        engine::GameObject& player = world.find_first<game::PlayerController>()->game_object();
        player.set_world_position({lane_x(from), player.world_position().y, 0});
        run(60);
    }
    // Frames from the press on lane `to` until a bottle is thrown (120 if none).
    int tap_to_throw(int to) {
        const engine::Vec2 at = shipped.lane_point(to);
        const int before = thrown();
        world.input().press(0, at);
        int frames = 0;
        while (thrown() <= before && frames < 120) {
            run(1);
            if (++frames == 1) world.input().release(0, at);
        }
        return frames;
    }
};

void BM_TapToThrow(benchmark::State& state) {
    Game game;
    const int from = static_cast<int>(state.range(0));
    const int to = static_cast<int>(state.range(1));
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.stand_on(from);
        state.ResumeTiming();
        frames = game.tap_to_throw(to);
    }
    state.counters["frames"] = frames;
}
// Lanes 1..7 from the left; 4 is the centre.
BENCHMARK(BM_TapToThrow)->Args({4, 5})->Name("TapToThrow/adjacent")->Iterations(5);
BENCHMARK(BM_TapToThrow)->Args({4, 7})->Name("TapToThrow/far")->Iterations(5);
BENCHMARK(BM_TapToThrow)->Args({5, 4})->Name("TapToThrow/centre")->Iterations(5);

}  // namespace
