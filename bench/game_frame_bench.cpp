// One headless frame of the real game scene on its heaviest shipped level,
// with bottles in flight, with and without drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "levels/LevelFile.h"
#include "levels/TileManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "play/Gamemanager.h"
#include "scenes/RecordingServices.h"
#include "scenes/SceneList.h"

namespace {

namespace fs = std::filesystem;

struct Game {
    engine::World world;
    game::Assets assets;
    game::GameContent content;
    game::RecordingServices services{world.log()};
    engine::SceneRenderer renderer;
    std::vector<engine::Pixel> screen = std::vector<engine::Pixel>(1080 * 1920);
    int frame = 0;

    ~Game() { world.shutdown(); }  // while the services its behaviours use still exist
    explicit Game(bool draw) {
        world.log().set_echo(false);
        assets.load(fs::path(BL_SOURCE_DIR) / "assets", world.log());
        std::vector<std::string> errors;
        content.assets = &assets;
        content.levels = game::load_levels(fs::path(BL_SOURCE_DIR) / "assets", errors);
        game::load_economy(fs::path(BL_SOURCE_DIR) / "assets", content, errors);
        // The level with the most targets.
        auto heaviest = std::max_element(content.levels.begin(), content.levels.end(),
                                         [](auto& a, auto& b) { return a.targets.size() < b.targets.size(); });
        content.first_level = static_cast<int>(heaviest - content.levels.begin());
        services.install(world);
        game::register_scenes(world, content);
        world.set_screen_size(1080, 1920);
        world.input().set_screen_height(1920);
        if (draw) {
            renderer.set_target({screen.data(), 1080, 1920, 1080});
            world.set_renderer(&renderer);
        }
        world.load_scene_now(game::game_scene);
    }

    // A tap on alternating lanes every 12 frames keeps bottles in the air;
    // every four seconds the level starts over, so there is always a target.
    void tick() {
        if (frame % 240 == 239) {
            if (auto* gm = game::Gamemanager::instance.get()) gm->UnsetGameOver();
            if (auto* loader = world.find_first<game::TileManager>()) loader->LoadLevel_ByIndex();
        }
        if (frame % 12 == 0) {
            auto* camera = dynamic_cast<engine::Camera*>(world.main_camera());
            auto* lane = world.find_by_name("Lane" + std::to_string(3 + (frame / 12) % 3));
            if (camera && lane) world.input().press(0, camera->world_to_screen({lane->world_position().x, -1.8f}));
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
