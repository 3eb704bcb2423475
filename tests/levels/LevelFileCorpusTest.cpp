// Replays the level files' fuzz corpus through the level reader and rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "tests/fuzz/LevelFileCheck.h"

namespace game {
namespace {

TEST(LevelFileCorpus, EveryCorpusFileIsReadOrRefusedCleanly) {
    const std::filesystem::path corpus = std::filesystem::path(BL_SOURCE_DIR) / "tests/fuzz/corpus_levels";
    const MusicTracks tracks = shipped_music_tracks();
    std::size_t files = 0, levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(engine::read_whole_file(entry.path(), bytes, error)) << error;
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        EXPECT_EQ(level_file_problem(text), std::nullopt);
        std::vector<std::string> errors;
        levels += parse_level(text, "corpus.json", 1, tracks, errors) ? 1 : 0;
        ++files;
    }
    EXPECT_GT(files, 10u);
    EXPECT_GT(levels, 0u) << "the corpus holds no playable level";
}

}  // namespace
}  // namespace game
