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
    // A desktop and a browser have no store application: their prompts open
    // the store's https pages.
    EXPECT_EQ(d.store.update_here().rfind("https://", 0), 0u) << d.store.update_here();
    EXPECT_EQ(d.store.rating_here().rfind("https://", 0), 0u) << d.store.rating_here();
    EXPECT_EQ(d.store.rating_url.rfind("market://", 0), 0u) << "a phone's store application keeps its own";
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
    // Each names the file, the field's path and what was wanted, as every content file's messages do.
    const std::string name = file.filename().string();
    EXPECT_EQ(log.count_prefix(engine::LogLevel::Warning,
                               name + ": remote_settings.timeout_ms: expected a whole number from 100 to 60000, "
                                      "found a number; it is left out"),
              1u);
    EXPECT_EQ(log.count_prefix(engine::LogLevel::Warning, name + ": tracking.customer_id: expected 15 characters"), 1u);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Warning);
        EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("AB1D"), std::string::npos) << line.text;
    }
}

TEST_F(Deployment, AMissingOrBrokenFileGivesNoServices) {
    // A NUL byte would otherwise end the text early, and the store link after it be lost unseen.
    const std::string nul_then_more = std::string("{\"store\": {}}") + '\0' + "{\"store\": {\"update_url\": \"x\"}}";
    for (const std::string& text : {std::string(), std::string("{"), std::string("[1]"), nul_then_more}) {
        log.clear();
        const auto d = load(text);
        EXPECT_TRUE(d.store.update_url.empty()) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
    }
    log.clear();
    DeploymentSettings::load(file.string() + ".missing", log);
    EXPECT_EQ(log.count_prefix(engine::LogLevel::Warning, "No deployment settings in "), 1u);
}

// A key from the file, named in a warning, cannot break the log's lines.
TEST_F(Deployment, AWarningNamingAKeyIsOneLine) {
    load("{\"remote_settings\": {\"fields\": {\"a\\nb\\tc\": 1}}}");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.find_first_of(std::string("\n\0", 2)), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("fields.a\\nb\\tc: expected a text"), std::string::npos) << log.lines()[0].text;
}

// The warning says why the file was not read, not only that it was not.
TEST_F(Deployment, AFileThatCannotBeReadSaysWhy) {
    load(std::string(engine::AssetFolder::max_file_bytes + 1, ' '));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("larger than 16777216 bytes"), std::string::npos) << log.lines()[0].text;
}

// Only a store application's own scheme is taken as the store's: one that
// would open a share, a remote shell or a system tool is left out.
TEST_F(Deployment, OnlyAStoresSchemeIsTaken) {
    EXPECT_EQ(load(R"({"store": {"scheme": "itms-apps"}})").store.scheme, "itms-apps");
    EXPECT_TRUE(log.lines().empty());
    for (const char* scheme : {"smb", "ms-msdt", "https", "file"}) {
        log.clear();
        EXPECT_TRUE(load(std::string(R"({"store": {"scheme": ")") + scheme + "\"}}").store.scheme.empty()) << scheme;
        EXPECT_EQ(log.count_prefix(engine::LogLevel::Warning, "deployment.json: store.scheme: "), 1u) << scheme;
    }
}

}  // namespace
}  // namespace game
