#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/OutsideServices.h"
#include "platform/core/World.h"
#include "platform/display/Display.h"
#include "platform/render/SceneRenderer.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/Vibration.h"
#include "platform/storage/Clock.h"
#include "platform/storage/SettingsStore.h"
#include "scenes/Assets.h"
#include "scenes/GameContent.h"

namespace app {

// One run of the game: the display, the services that outlive scenes, the
// assets and the world, and the loop that drives them frame by frame.
class GameHost {
public:
    explicit GameHost(Options options);
    ~GameHost();

    // Sets everything up; false (after logging why) when the game cannot start.
    bool start(const std::filesystem::path& executable);
    // Runs frames until the player quits or the frame count is reached.
    // Returns the process exit code.
    int run();
    // One frame of `seconds` (the fixed step when headless).
    void frame(double seconds);

    engine::World& world() { return world_; }
    engine::Display& display() { return *display_; }
    bool headless() const { return display_ && display_->is_headless(); }

private:
    void open_display();
    bool load_content();
    void open_services(const std::optional<std::filesystem::path>& data_folder);
    bool write_screenshot(const std::string& file);

    Options options_;
    engine::World world_;
    std::unique_ptr<engine::Display> display_;
    engine::SceneRenderer renderer_;
    game::Assets assets_;
    game::GameContent content_;
    std::optional<engine::SettingsStore> settings_;
    std::unique_ptr<engine::Clock> clock_;
    // After the settings and the clock: they go first, writing their
    // preferences while the settings store is still here.
    std::unique_ptr<engine::AudioPlayer> audio_;
    std::unique_ptr<engine::Vibration> vibration_;
    std::unique_ptr<engine::LocalAnalytics> analytics_;
    // After the analytics, which the consent lets events through to.
    OutsideServices outside_;
    InputScript script_;
    bool has_script_ = false;
};

}  // namespace app
