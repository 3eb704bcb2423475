#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "levels/LevelFile.h"
#include "levels/TutorialPanels.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/UiRect.h"
#include "play/Gamemanager.h"
#include "progress/SaveFile.h"
#include "scenes/RecordingServices.h"
#include "scenes/SceneList.h"
#include "shooter/PlayerController.h"
#include "tests/support/TempFolder.h"

namespace game::test {

// The real game scene, built from the levels in tests/scenes/levels (or the
// shipped ones), headless, with recording services. Taps go to lanes by
// number; frames run at 1/60 s.
class GameSceneFixture : public ::testing::Test {
protected:
    // Opens the game scene on level `first_level` (below 0: on the level
    // selection). The save file lives in a fresh temporary data folder.
    void open(const std::filesystem::path& levels = std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels",
              int first_level = 0) {
        if (data_folder.empty()) data_folder = scratch.path();
        world.services().data_folder = data_folder;
        world.log().set_echo(false);
        assets.load(std::filesystem::path(BL_SOURCE_DIR) / "assets", world.log());
        std::vector<std::string> errors;
        MusicTracks tracks;
        tracks.Easy = tracks.Medium = tracks.Intense = {"a", "b", "c"};
        content.assets = &assets;
        content.levels = load_level_folder(levels, tracks, errors);
        load_economy(std::filesystem::path(BL_SOURCE_DIR) / "assets", content, errors);
        auto tutorials =
            load_tutorial_panels(tutorial_panels_file(std::filesystem::path(BL_SOURCE_DIR) / "assets"), errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        if (chest_wait_ms > 0) content.chest_wait_ms = chest_wait_ms;
        content.tutorials = *tutorials;
        content.first_level = first_level;
        services.install(world);
        register_scenes(world, content);
        world.set_screen_size(screen_width, screen_height);
        world.input().set_screen_height(screen_height);
        world.set_renderer(&renderer);
        screen.assign(static_cast<std::size_t>(screen_width) * static_cast<std::size_t>(screen_height), 0);
        renderer.set_target({screen.data(), screen_width, screen_height, screen_width});
        world.load_scene_now(game_scene);
        run(1);
    }
    // A save file in `folder` of a player who has completed the first
    // `completed` levels with 3 stars each.
    static void write_save(const std::filesystem::path& folder, int completed) {
        SaveData data;
        data.Levelunlocked = completed;
        data.CurrentLevelStars = std::vector<std::int32_t>(static_cast<std::size_t>(completed), 3);
        data.IsUnlocked_Shopitem = std::vector<bool>{true, false};
        std::string error;
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(write_save_file(folder / "Player.dat", data, false, error)) << error;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.tick(1.0 / 60.0);
    }
    void run_seconds(double seconds) { run(static_cast<int>(seconds * 60 + 0.5)); }
    engine::Camera& camera() { return *dynamic_cast<engine::Camera*>(world.main_camera()); }
    // Press this frame, release the next, on the lower end of lane `lane` (1..7).
    void tap_lane(int lane) {
        engine::GameObject* o = world.find_by_name("Lane" + std::to_string(lane), true);
        ASSERT_NE(o, nullptr);
        engine::Vec2 at = camera().world_to_screen({o->world_position().x, -1.8f});
        world.input().press(0, at);
        run(1);
        world.input().release(0, at);
        run(1);
    }
    // Press this frame, release the next, on the world point `at`.
    void tap_at(engine::Vec2 at) {
        const engine::Vec2 screen_point = camera().world_to_screen(at);
        world.input().press(0, screen_point);
        run(1);
        world.input().release(0, screen_point);
        run(1);
    }
    // What the object called `name` carries (null when there is no such object).
    template <class T>
    T* named(std::string_view name) {
        engine::GameObject* o = world.find_by_name(name, true);
        return o ? o->get<T>() : nullptr;
    }
    // Press this frame, release the next, on the middle of a UI element.
    void tap_ui(const engine::GameObject& element) {
        const engine::IntRect r = engine::ui_rect_of(element);
        engine::Vec2 at = camera().art_to_screen({static_cast<float>(r.x) + static_cast<float>(r.width) / 2,
                                                  static_cast<float>(r.y) + static_cast<float>(r.height) / 2});
        world.input().press(0, at);
        run(1);
        world.input().release(0, at);
        run(1);
    }
    Gamemanager& gm() { return *Gamemanager::instance; }
    PlayerController& shooter() { return *world.find_first<PlayerController>(); }
    std::size_t cells() {
        engine::GameObject* puzzle = world.find_by_name("MiniPuzzle", true);
        return puzzle ? puzzle->child_count() : 0;
    }

    void TearDown() override {
        world.shutdown();  // while the services its behaviours use still exist; its last save is on disk
    }

    // The test's own folder, removed after the world has gone; the data
    // folder is this one unless a test puts it elsewhere inside it.
    test_support::TempFolder scratch{"scene"};
    std::filesystem::path data_folder;
    int screen_width = 540, screen_height = 960;  // set before open()
    std::int32_t chest_wait_ms = 0;               // above 0: the chest's wait instead of the shipped one
    engine::World world;
    Assets assets;
    GameContent content;
    RecordingServices services{world.log()};
    engine::SilentAudio& audio = services.audio;
    engine::RecordingVibration& vibration = services.vibration;
    engine::LocalAnalytics& analytics = services.analytics;
    engine::SceneRenderer renderer;
    std::vector<engine::Pixel> screen;
};

}  // namespace game::test
