// Replays the fuzz corpus through the stream reader and writer, so the
// sanitizer build checks every input the fuzzer found interesting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/CorpusFiles.h"
#include "tests/fuzz/NrbfRoundTrip.h"

namespace {

TEST(NrbfCorpus, EveryCorpusFileReadsOrIsRefusedCleanly) {
    const std::vector<CorpusFile> files = read_corpus("corpus_nrbf");
    for (const CorpusFile& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(nrbf_round_trip_problem(file.bytes), std::nullopt);
    }
    EXPECT_GT(files.size(), 10u) << "the corpus is missing";
}

}  // namespace
