#include <gtest/gtest.h>

#include <fstream>

#include "services/DeploymentSettings.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

class Deployment : public ::testing::Test {
protected:
    DeploymentSettings load(const std::string& text) {
        std::ofstream(file) << text;
        return DeploymentSettings::load(file, log);
    }
    void SetUp() override { log.set_echo(false); }

    const test_support::TempFolder temp{"deployment"};
    const std::filesystem::path file = temp / "deployment.json";
    engine::Log log;
};

TEST_F(Deployment, TheShippedFileReachesNoNetworkAndStartsNoJvm) {
    const auto d = DeploymentSettings::load(std::filesystem::path(BL_SOURCE_DIR) / "assets/deployment.json", log);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(d.remote_settings.url.empty());
    EXPECT_EQ(d.remote_settings.fields.at("RemoteSettingsManager.Remotevalue"), "latest_version");
    EXPECT_EQ(d.store.scheme, "market");
    EXPECT_EQ(d.tracking.app_code.size(), 4u);
    EXPECT_EQ(d.tracking.customer_id.size(), 15u);
    EXPECT_FALSE(d.java.start_jvm);
}

TEST_F(Deployment, WrongValuesAreLeftOutWithoutShowingThem) {
    const auto d = load(R"({"remote_settings": {"url": 5, "timeout_ms": 0},
        "store": [], "tracking": {"app_code": "AB1D", "customer_id": "SECRET-TOO-LONG-1234"},
        "java": {"runtime": "maybe", "class_path": ["lib/tracker.jar"]}})");
    EXPECT_TRUE(d.remote_settings.url.empty());
    EXPECT_EQ(d.remote_settings.timeout_ms, 5000);
    EXPECT_TRUE(d.tracking.app_code.empty());
    EXPECT_TRUE(d.tracking.customer_id.empty());
    EXPECT_FALSE(d.java.start_jvm);
    EXPECT_EQ(d.java.class_path.at(0), file.parent_path() / "lib/tracker.jar") << "relative to the file";
    EXPECT_EQ(log.lines().size(), 6u);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Warning);
        EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("AB1D"), std::string::npos) << line.text;
    }
}

TEST_F(Deployment, AMissingOrBrokenFileGivesNoServices) {
    for (const char* text : {"", "{", "[1]"}) {
        log.clear();
        const auto d = load(text);
        EXPECT_TRUE(d.store.update_url.empty()) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
    }
    log.clear();
    DeploymentSettings::load(file.string() + ".missing", log);
    EXPECT_EQ(log.count_prefix(engine::LogLevel::Warning, "No deployment settings in "), 1u);
}

}  // namespace
}  // namespace game
