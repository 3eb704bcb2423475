// Replays the fuzz corpus through the save record mapping.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "tests/fuzz/SaveDataRoundTrip.h"

namespace game {
namespace {

TEST(SaveDataCorpus, EveryCorpusFileLoadsOrIsRefusedCleanly) {
    const std::filesystem::path corpus = std::filesystem::path(BL_SOURCE_DIR) / "tests/fuzz/corpus_nrbf";
    std::size_t loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(engine::read_whole_file(entry.path(), bytes, error)) << error;
        EXPECT_EQ(save_data_round_trip_problem(bytes), std::nullopt);
        SaveData data;
        loaded += decode_save_data(bytes, data, error) ? 1 : 0;
    }
    EXPECT_GT(loaded, 0u) << "the corpus holds no loadable save";
}

}  // namespace
}  // namespace game
