// One frame of the menu scene as a player sees it: the scrolling sky, the
// tossing lad, the buttons, drawn and scaled up to a 1080x1920 screen.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/render/SceneRenderer.h"
#include "scenes/RecordingServices.h"
#include "scenes/SceneList.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
    engine::World world;
    world.log().set_echo(false);
    game::Assets assets;
    assets.load(std::filesystem::path(BL_SOURCE_DIR) / "assets", world.log());
    game::GameContent content;
    content.assets = &assets;
    game::RecordingServices services{world.log()};
    services.install(world);
    game::register_scenes(world, content);
    world.set_screen_size(1080, 1920);
    engine::SceneRenderer renderer;
    std::vector<engine::Pixel> screen(1080 * 1920);
    renderer.set_target({screen.data(), 1080, 1920, 1080});
    world.set_renderer(&renderer);
    world.load_scene_now(game::menu_scene);
    for (int i = 0; i < 60; ++i) world.tick(1.0 / 60);  // past the fade in
    for (auto _ : state) world.tick(1.0 / 60);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
