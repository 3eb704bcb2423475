// Replays the settings file's fuzz corpus through reading and writing back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "tests/fuzz/SettingsRoundTrip.h"

namespace engine {
namespace {

TEST(SettingsCorpus, EveryCorpusFileIsReadBackOrRefusedCleanly) {
    const std::filesystem::path corpus = std::filesystem::path(BL_SOURCE_DIR) / "tests/fuzz/corpus_settings";
    std::size_t files = 0, read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(read_whole_file(entry.path(), bytes, error)) << error;
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        EXPECT_EQ(settings_round_trip_problem(text), std::nullopt);
        SettingsMap settings;
        std::vector<std::string> skipped;
        read += decode_settings(text, settings, skipped, error) && !settings.empty() ? 1 : 0;
        ++files;
    }
    EXPECT_GT(files, 10u);
    EXPECT_GT(read, 0u) << "the corpus holds no settings file that reads";
}

}  // namespace
}  // namespace engine
