#include "app/GameHost.h"

#include <cstdio>

#include "platform/display/FrameClock.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/display/WindowDisplay.h"
#include "platform/storage/DataFolder.h"
#include "scenes/SceneList.h"

namespace app {

GameHost::GameHost(Options options) : options_(std::move(options)), world_(options_.seed) {}

GameHost::~GameHost() = default;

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
    for (long long n = 0; options_.frames < 0 || n < options_.frames; ++n) {
        if (headless()) {
            frame(headless_step);
        } else {
            frame(clock.lap());
            clock.wait_for_next_frame(60);
        }
        if (world_.quit_requested()) break;
        if (headless() && options_.frames < 0 && n == 0)
            world_.log().warning("Headless with no --frames: running until the game quits");
    }
    return write_screenshot() ? 0 : 1;
}

bool GameHost::write_screenshot() {
    if (options_.screenshot.empty()) return true;
    std::string error;
    if (!display_->save_png(options_.screenshot, error)) {
        world_.log().error("Cannot write the screenshot: " + error);
        return false;
    }
    std::printf("Screenshot written to %s\n", options_.screenshot.c_str());
    return true;
}

}  // namespace app
