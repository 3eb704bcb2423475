#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "platform/core/World.h"
#include "platform/services/ConsentGatedAnalytics.h"
#include "platform/services/HttpRemoteSettings.h"
#include "platform/services/JavaBridge.h"
#include "platform/services/PlayerConsent.h"
#include "platform/services/UrlOpener.h"
#include "services/DeploymentSettings.h"

namespace app {

// The services that reach beyond the machine's game folder, set up from
// the deployment settings and the command line: the player's consent
// (and the analytics behind it), the remote settings, opening addresses
// and the Java bridge.
class OutsideServices {
public:
    struct Setup {
        const Options* options = nullptr;
        const game::DeploymentSettings* deployment = nullptr;
        std::optional<std::filesystem::path> data_folder;
        bool headless = false;
        engine::Analytics* analytics = nullptr;  // what consent lets through to
        bool asks_consent = false;               // somebody is there to answer the prompt
    };

    // Opens them all and hands them to `world`; everything in `setup` must
    // outlive this.
    void open(const Setup& setup, engine::World& world);
    // Once a frame, before the world's tick: remote values that arrived.
    void poll() {
        if (remote_) remote_->poll();
    }

private:
    void open_java(const game::DeploymentSettings& deployment);

    std::unique_ptr<engine::PlayerConsent> consent_;
    std::unique_ptr<engine::ConsentGatedAnalytics> analytics_;
    std::unique_ptr<engine::HttpRemoteSettings> remote_;
    std::unique_ptr<engine::UrlOpener> url_opener_;
    std::unique_ptr<engine::JavaBridge> java_;
};

}  // namespace app
