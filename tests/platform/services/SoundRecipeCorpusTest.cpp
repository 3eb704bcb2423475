// Replays the sound recipes' fuzz corpus through the recipe reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "tests/fuzz/SoundRecipeCheck.h"

namespace engine {
namespace {

TEST(SoundRecipeCorpus, EveryCorpusFileIsReadOrRefusedCleanly) {
    const std::filesystem::path corpus = std::filesystem::path(BL_SOURCE_DIR) / "tests/fuzz/corpus_sounds";
    std::size_t files = 0, sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(read_whole_file(entry.path(), bytes, error)) << error;
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        EXPECT_EQ(sound_recipe_problem(text), std::nullopt);
        sounds += read_sound_recipes(text, "corpus").recipes.size();
        ++files;
    }
    EXPECT_GT(files, 10u);
    EXPECT_GT(sounds, 0u) << "the corpus holds no sound that reads";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SoundRecipeCorpus, DeepNestingIsRefusedBeforeItIsParsed) {
    const std::string deep = R"({"hit": {"freq": )" + std::string(70000, '[') + std::string(70000, ']') + "}}";
    const SoundRecipeList list = read_sound_recipes(deep, "sounds.json");
    ASSERT_EQ(list.errors.size(), 1u);
    EXPECT_EQ(list.errors[0].rfind("sounds.json: lists and objects nested deeper than 64 levels", 0), 0u)
        << list.errors[0];
    EXPECT_TRUE(list.recipes.empty());
}

}  // namespace
}  // namespace engine
