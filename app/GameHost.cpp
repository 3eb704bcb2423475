#include "app/GameHost.h"

#include <cstdio>

#include "platform/display/FrameClock.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/display/WindowDisplay.h"
#include "platform/storage/DataFolder.h"
#include "scenes/SceneList.h"

namespace app {

GameHost::GameHost(Options options) : options_(std::move(options)), world_(options_.seed) {}

// The scene ends while the services its behaviours use are still here.
GameHost::~GameHost() { world_.shutdown(); }

void GameHost::open_display() {
    if (!options_.headless) {
        std::string error;
        display_ = engine::open_window_display(error);
        if (!display_) world_.log().warning("No window (" + error + "); running headless");
    }
    if (!display_) display_ = std::make_unique<engine::HeadlessDisplay>(options_.width, options_.height);
}

bool GameHost::start(const std::filesystem::path& executable) {
    engine::Log& log = world_.log();
    open_display();

    std::string error;
    auto folder = engine::DataFolder::resolve(options_.data_dir, error);
    engine::Services& services = world_.services();
    if (folder) {
        services.data_folder = folder->path();
        settings_.emplace(engine::SettingsStore::open(folder->path_of(engine::SettingsStore::file_name), log));
    } else {
        // Progress cannot be kept, but the game still plays.
        log.error("No data folder: " + error + "; progress will not be kept");
        settings_.emplace(engine::SettingsStore::in_memory(log));
    }
    services.settings = &*settings_;
    // Headless runs repeat exactly, so their clock stands still.
    if (headless())
        clock_ = std::make_unique<engine::FixedClock>();
    else
        clock_ = std::make_unique<engine::SystemClock>();
    services.clock = clock_.get();

    if (!options_.script.empty()) {
        if (!script_.load(options_.script, error)) {
            log.error(error);
            return false;
        }
        has_script_ = true;
    }
    assets_.load(game::Assets::locate(options_.assets_dir, executable), log);
    game::register_scenes(world_, assets_);
    world_.set_renderer(&renderer_);
    world_.load_scene_now(options_.scene);
    return true;
}

void GameHost::frame(double seconds) {
    engine::InputEvents events;
    display_->poll(events);
    if (events.quit_requested) world_.quit();
    world_.set_screen_size(display_->width(), display_->height());
    world_.input().set_screen_height(display_->height());
    world_.input().queue(events);
    renderer_.set_target({display_->pixels(), display_->width(), display_->height(), display_->pitch_pixels()});
    world_.tick(seconds);
    display_->present();
}

int GameHost::run() {
    constexpr double headless_step = 1.0 / 60.0;
    engine::FrameClock clock;
    auto screenshot = [this](const std::string& file) { write_screenshot(file); };
    for (long long n = 0; options_.frames < 0 || n < options_.frames; ++n) {
        if (has_script_) {
            if (script_.finished() && options_.frames < 0) break;
            script_.before_frame(world_, screenshot);
        }
        if (headless()) {
            frame(headless_step);
        } else {
            frame(clock.lap());
            clock.wait_for_next_frame(60);
        }
        if (world_.quit_requested()) break;
        if (headless() && options_.frames < 0 && n == 0 && !has_script_)
            world_.log().warning("Headless with no --frames: running until the game quits");
    }
    return options_.screenshot.empty() || write_screenshot(options_.screenshot) ? 0 : 1;
}

bool GameHost::write_screenshot(const std::string& file) {
    std::string error;
    if (!display_->save_png(file, error)) {
        world_.log().error("Cannot write the screenshot: " + error);
        return false;
    }
    std::printf("Screenshot written to %s\n", file.c_str());
    return true;
}

}  // namespace app
