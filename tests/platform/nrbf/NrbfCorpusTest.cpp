// Replays the fuzz corpus through the stream reader and writer, so the
// sanitizer build checks every input the fuzzer found interesting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/NrbfRoundTrip.h"

namespace {

TEST(NrbfCorpus, EveryCorpusFileReadsOrIsRefusedCleanly) {
    const std::filesystem::path corpus = std::filesystem::path(BL_SOURCE_DIR) / "tests/fuzz/corpus_nrbf";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(nrbf_round_trip_problem(bytes), std::nullopt);
        ++files;
    }
    EXPECT_GT(files, 10u) << "the corpus is missing";
}

}  // namespace
