// Frames from a tap to the throw it asks for, in the real game scene on a
// shipped seven-lane level: after a slide to the next lane, to a lane three
// away, and onto the centre lane (which the character must reach exactly).
// The "frames" counter is the measurement; the time per iteration is only
// what the frames cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "levels/LevelFile.h"
#include "levels/TileManager.h"
#include "platform/render/Camera.h"
#include "play/Gamemanager.h"
#include "play/Match.h"
#include "scenes/RecordingServices.h"
#include "scenes/SceneList.h"
#include "shooter/PlayerController.h"

namespace {

namespace fs = std::filesystem;

struct Game {
    engine::World world;
    game::Assets assets;
    game::GameContent content;
    game::RecordingServices services{world.log()};

    Game() {
        world.log().set_echo(false);
        assets.load(fs::path(BL_SOURCE_DIR) / "assets", world.log());
        std::vector<std::string> errors;
        content.assets = &assets;
        content.levels = game::load_levels(fs::path(BL_SOURCE_DIR) / "assets", errors);
        auto seven = std::find_if(content.levels.begin(), content.levels.end(),
                                  [](const auto& l) { return l.activelanes == game::Activelanes::Seven; });
        content.first_level = seven == content.levels.end() ? 0 : static_cast<int>(seven - content.levels.begin());
        services.install(world);
        game::register_scenes(world, content);
        world.set_screen_size(1080, 1920);
        world.input().set_screen_height(1920);
        world.load_scene_now(game::game_scene);
        run(2);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.tick(1.0 / 60.0);
    }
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
        auto* camera = dynamic_cast<engine::Camera*>(world.main_camera());
        const engine::Vec2 at = camera->world_to_screen({lane_x(to), -1.8f});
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
