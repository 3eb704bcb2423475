/*
 * Checks that ratingDone writes a "showrateus" key that survives a reopening of the settings file,
 * and that the manager only logs warnings when the world has no settings and no way to open an
 * address.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/storage/SettingsStore.h"
#include "services/RemoteSettingsManager.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

TEST(RemoteSettingsManager, RatingDoneIsKeptForGood) {
    const test_support::TempFolder temp("rating");
    const auto file = temp / "settings.json";
    engine::World world;
    world.log().set_echo(false);
    {
        auto settings = engine::SettingsStore::open(file, world.log());
        world.services().settings = &settings;
        world.create("Manager").add<RemoteSettingsManager>().ratingDone();
        EXPECT_EQ(settings.get_int("showrateus", 0), 1);
        // The store ends with this block but the world lives on, so the world must not keep its
        // address.
        world.services().settings = nullptr;
    }
    // A second store reads the file anew, so the key can only come from disk.
    auto restarted = engine::SettingsStore::open(file, world.log());
    EXPECT_TRUE(restarted.has_key("showrateus")) << "still there after a restart of the game";
    std::filesystem::remove(file);
}

TEST(RemoteSettingsManager, WithoutServicesNothingBreaks) {
    engine::World world;
    world.log().set_echo(false);
    auto& manager = world.create("Manager").add<RemoteSettingsManager>();
    manager.OnClickOpenUrl("https://bottlelanes.example");
    manager.ratingDone();
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Warning, "No "), 2u);
}

}  // namespace
}  // namespace game
