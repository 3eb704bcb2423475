// Replays the settings file's fuzz corpus through reading and writing back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/CorpusFiles.h"
#include "tests/fuzz/SettingsRoundTrip.h"

namespace engine {
namespace {

TEST(SettingsCorpus, EveryCorpusFileIsReadBackOrRefusedCleanly) {
    const std::vector<CorpusFile> files = read_corpus("corpus_settings");
    std::size_t read = 0;
    for (const CorpusFile& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(settings_round_trip_problem(file.text()), std::nullopt);
        SettingsMap settings;
        std::vector<std::string> skipped;
        std::string error;
        // The conditional covers the whole && expression, so a file counts when it decodes and
        // holds at least one setting.
        read += decode_settings(file.text(), settings, skipped, error) && !settings.empty() ? 1 : 0;
    }
    // With an empty corpus the loop would check nothing and the test would pass, so a minimum
    // number of files is required.
    EXPECT_GT(files.size(), 10u);
    EXPECT_GT(read, 0u) << "the corpus holds no settings file that reads";
}

}  // namespace
}  // namespace engine
