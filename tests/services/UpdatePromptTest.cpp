/*
 * Fetches a version number from a local HTTP server, opens the game scene and checks when the
 * update prompt appears and what its buttons do. The number travels from the server's JSON through
 * HttpRemoteSettings into the manager's Remotevalue field, and is compared with the build's own
 * version code as the scene starts. A test therefore calls fetch before open_scene, except the one
 * about a late value, which starts the scene while the answer is held back. A recording opener
 * stands in for the system, so no browser is started.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/services/HttpRemoteSettings.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "scenes/game/StoreLinkFailure.h"
#include "services/RemoteSettingsManager.h"
#include "tests/scenes/GameSceneFixture.h"
#include "tests/support/LoopbackServer.h"

namespace game::test {
namespace {

// Addresses the scene asked the system to open.
struct RecordingUrlOpener : engine::UrlOpener {
    bool open(std::string_view url) override {
        opened.emplace_back(url);
        return works;
    }
    std::vector<std::string> opened;
    // What open reports back; the address is recorded either way.
    bool works = true;
};

// The game scene with remote settings from a real server on the loopback
// address, mapped as the shipped deployment maps them.
class UpdatePrompt : public GameSceneFixture {
protected:
    void fetch(const std::string& body) {
        server.serve("remote.json", body);
        engine::RemoteSettingsSetup setup;
        setup.url = server.url("remote.json");
        remote = std::make_unique<engine::HttpRemoteSettings>(setup, world.log());
        // The fetch moves on through poll, so it is polled until it ends, at most 1000 times 10
        // ms, or about ten seconds.
        for (int i = 0; i < 1000 && remote->fetching(); ++i) {
            remote->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Set again at each fetch, since the previous object was destroyed when the new one took
        // its place.
        world.services().remote_settings = remote.get();
    }
    void open_scene() {
        // Ties the manager's field to the JSON key, so {"latest_version": 8} ends up as 8 in
        // Remotevalue.
        content.deployment.remote_settings.fields["RemoteSettingsManager.Remotevalue"] = "latest_version";
        content.deployment.store.update_url = "market://details?id=com.bottlelanes.game";
        content.deployment.store.page_update_url = "https://play.google.com/store/apps/details?id=com.bottlelanes.game";
        world.services().url_opener = &opener;
        open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", -1);
    }
    bool prompt_shown() {
        engine::GameObject* prompt = world.find_by_name("Update Canvas", true);
        return prompt && prompt->active_in_hierarchy();
    }
    RemoteSettingsManager& manager() { return *world.find_first<RemoteSettingsManager>(); }

    test_support::LoopbackServer server{"prompt"};
    // Declared after the server and so destroyed before it.
    std::unique_ptr<engine::HttpRemoteSettings> remote;
    RecordingUrlOpener opener;
};

TEST_F(UpdatePrompt, ShowsOnlyForANewerVersion) {
    const int build = BL_VERSION_CODE;
    struct Case {
        int announced;
        bool shown;
    };
    // With a build code of 7, an announced 8 shows the prompt, while 7 and 6 do not: an equal
    // version is not an update.
    for (Case c : {Case{build + 1, true}, Case{build, false}, Case{build - 1, false}}) {
        SCOPED_TRACE(c.announced);
        fetch("{\"latest_version\": " + std::to_string(c.announced) + "}");
        open_scene();
        EXPECT_EQ(manager().CurrentAppVersion, build);
        EXPECT_EQ(manager().Remotevalue, c.announced);
        EXPECT_EQ(prompt_shown(), c.shown);
        // Closes the scene before the next fetch replaces the settings object it was using.
        world.shutdown();
    }
}

TEST_F(UpdatePrompt, UpdateOpensTheStoreAndLaterClosesIt) {
    fetch("{\"latest_version\": " + std::to_string(BL_VERSION_CODE + 1) + "}");
    open_scene();
    ASSERT_TRUE(prompt_shown());
    EXPECT_FALSE(gm().input) << "taps on the prompt are not lane taps";
    world.find_by_name("Update Button", true)->get<engine::Button>()->click();
    // A desktop opens the store's page over https.
    EXPECT_EQ(opener.opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.bottlelanes.game"});
    world.find_by_name("Later Button", true)->get<engine::Button>()->click();
    run(1);
    EXPECT_FALSE(prompt_shown());
}

TEST_F(UpdatePrompt, AStoreThatCannotBeOpenedIsToldAndThePromptComesBackAtTheNextStart) {
    opener.works = false;
    fetch("{\"latest_version\": " + std::to_string(BL_VERSION_CODE + 1) + "}");
    open_scene();
    world.find_by_name("Update Button", true)->get<engine::Button>()->click();
    ASSERT_TRUE(prompt_shown()) << "the prompt stays to say why";
    EXPECT_EQ(world.find_by_name("Update Canvas", true)
                  ->find_child("Dimmer")
                  ->find_child("Panel")
                  ->find_child("Message")
                  ->get<engine::UiText>()
                  ->text,
              store_failed_text);
    // Trying again is not offered: the button itself is switched off while the prompt around it
    // stays up.
    EXPECT_FALSE(world.find_by_name("Update Button", true)->active_self());
    world.find_by_name("Later Button", true)->get<engine::Button>()->click();
    run(1);
    EXPECT_FALSE(prompt_shown());
    world.shutdown();
    // The same fetched value is used again, and the failure leaves no trace: the prompt is back
    // with its button on.
    open_scene();
    EXPECT_TRUE(prompt_shown()) << "the update is still due";
    EXPECT_TRUE(world.find_by_name("Update Button", true)->active_self());
}

// The comparison is made at scene start: a value that arrives later waits
// for the next one.
TEST_F(UpdatePrompt, ALaterValueCountsAtTheNextSceneStart) {
    // Held before the request is made, so the scene is sure to start without the value.
    server.hold(true);
    server.serve("remote.json", "{\"latest_version\": " + std::to_string(BL_VERSION_CODE + 1) + "}");
    engine::RemoteSettingsSetup setup;
    setup.url = server.url("remote.json");
    remote = std::make_unique<engine::HttpRemoteSettings>(setup, world.log());
    world.services().remote_settings = remote.get();
    open_scene();
    EXPECT_FALSE(prompt_shown());
    server.hold(false);
    // Runs a frame after each poll, unlike fetch, so the open scene has every chance to react to
    // the value when it comes.
    for (int i = 0; i < 1000 && remote->fetching(); ++i) {
        remote->poll();
        run(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(manager().Remotevalue, BL_VERSION_CODE + 1) << "written into the field as it arrives";
    EXPECT_FALSE(prompt_shown());
    // The reload starts the scene anew with the value already there, and this time the comparison
    // finds it.
    world.load_scene_now(game_scene);
    run(1);
    EXPECT_TRUE(prompt_shown());
}

}  // namespace
}  // namespace game::test
