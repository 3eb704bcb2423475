// Replays the level files' fuzz corpus through the level reader and rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/CorpusFiles.h"
#include "tests/fuzz/LevelFileCheck.h"

namespace game {
namespace {

TEST(LevelFileCorpus, EveryCorpusFileIsReadOrRefusedCleanly) {
    const MusicTracks tracks = shipped_music_tracks();
    const std::vector<CorpusFile> files = read_corpus("corpus_levels");
    std::size_t levels = 0;
    for (const CorpusFile& file : files) {
        // Names the corpus file in a failure, since parse_level is given the same made-up name for
        // each.
        SCOPED_TRACE(file.name);
        EXPECT_EQ(level_file_problem(file.text()), std::nullopt);
        std::vector<std::string> errors;
        levels += parse_level(file.text(), "corpus.json", 1, tracks, errors) ? 1 : 0;
    }
    // An empty corpus would skip the loop and pass unseen, so more than ten files are required,
    // and at least one must parse into a level.
    EXPECT_GT(files.size(), 10u);
    EXPECT_GT(levels, 0u) << "the corpus holds no playable level";
}

}  // namespace
}  // namespace game
