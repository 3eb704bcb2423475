// Replays the sound recipes' fuzz corpus through the recipe reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/CorpusFiles.h"
#include "tests/fuzz/SoundRecipeCheck.h"

namespace engine {
namespace {

// Files that read and files that are refused both pass here, as long as sound_recipe_problem finds
// nothing to report.
TEST(SoundRecipeCorpus, EveryCorpusFileIsReadOrRefusedCleanly) {
    const std::vector<CorpusFile> files = read_corpus("corpus_sounds");
    std::size_t sounds = 0;
    for (const CorpusFile& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(sound_recipe_problem(file.text()), std::nullopt);
        sounds += read_sound_recipes(file.text(), "corpus").recipes.size();
    }
    // Guards against a missing or emptied corpus, with which the loop would pass without checking
    // anything.
    EXPECT_GT(files.size(), 10u);
    EXPECT_GT(sounds, 0u) << "the corpus holds no sound that reads";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SoundRecipeCorpus, DeepNestingIsRefusedBeforeItIsParsed) {
    // The brackets are balanced, so depth is the only thing wrong. A parser that calls itself for
    // each level could run out of stack on 70,000 of them.
    const std::string deep = R"({"hit": {"freq": )" + std::string(70000, '[') + std::string(70000, ']') + "}}";
    const SoundRecipeList list = read_sound_recipes(deep, "sounds.json");
    ASSERT_EQ(list.errors.size(), 1u);
    // rfind with position 0 matches only at the start, so the message has to begin with the file's
    // name.
    EXPECT_EQ(list.errors[0].rfind("sounds.json: lists and objects nested deeper than 64 levels", 0), 0u)
        << list.errors[0];
    EXPECT_TRUE(list.recipes.empty());
}

}  // namespace
}  // namespace engine
