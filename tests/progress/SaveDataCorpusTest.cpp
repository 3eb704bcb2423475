// Replays the fuzz corpus through the save record mapping.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/CorpusFiles.h"
#include "tests/fuzz/SaveDataRoundTrip.h"

namespace game {
namespace {

TEST(SaveDataCorpus, EveryCorpusFileLoadsOrIsRefusedCleanly) {
    // Counting the loads guards against a corpus in which each file is refused, which would
    // satisfy the check in the loop without one successful decode.
    std::size_t loaded = 0;
    for (const CorpusFile& file : read_corpus("corpus_nrbf")) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(save_data_round_trip_problem(file.bytes), std::nullopt);
        SaveData data;
        std::string error;
        // A refused file adds 0 and is not a failure.
        loaded += decode_save_data(file.bytes, data, error) ? 1 : 0;
    }
    EXPECT_GT(loaded, 0u) << "the corpus holds no loadable save";
}

}  // namespace
}  // namespace game
