// The real game scene on one of the shipped levels, headless, with recording
// services: what the game-scene benchmarks measure.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "levels/LevelFile.h"
#include "platform/render/Camera.h"
#include "scenes/RecordingServices.h"
#include "scenes/SceneList.h"

namespace bench {

class ShippedGame {
public:
    using LevelChoice = std::function<std::size_t(const std::vector<game::LevelSpec>&)>;

    // Opens the game scene on the level `choose` picks from the shipped ones.
    explicit ShippedGame(const LevelChoice& choose) {
        const std::filesystem::path shipped = std::filesystem::path(BL_SOURCE_DIR) / "assets";
        world.log().set_echo(false);
        assets.load(shipped, world.log());
        std::vector<std::string> errors;
        content.assets = &assets;
        content.levels = game::load_levels(shipped, errors);
        game::load_economy(shipped, content, errors);
        content.first_level = content.levels.empty() ? 0 : static_cast<int>(choose(content.levels));
        services.install(world);
        game::register_scenes(world, content);
        world.set_screen_size(1080, 1920);
        world.input().set_screen_height(1920);
    }
    ~ShippedGame() { world.shutdown(); }  // while the services its behaviours use still exist

    void open() { world.load_scene_now(game::game_scene); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.tick(1.0 / 60.0);
    }
    // Where a tap lands on lane `lane` (1..7), at the foot of the lanes.
    engine::Vec2 lane_point(int lane) {
        auto* camera = dynamic_cast<engine::Camera*>(world.main_camera());
        auto* o = world.find_by_name("Lane" + std::to_string(lane));
        if (!camera || !o) return {0, 0};
        return camera->world_to_screen({o->world_position().x, -1.8f});
    }

    engine::World world;
    game::Assets assets;
    game::GameContent content;
    game::RecordingServices services{world.log()};
};

}  // namespace bench
