/*
 * Checks when the rating panel opens at the start of a scene: from fourteen completed levels on,
 * and not once the settings hold the rating key. Each check builds a TutorialScene, sets the
 * number of completed levels in its save, runs it and looks at the panel and the log. The restart
 * test carries the answer from one scene to the next through a settings file.
 */
#include <gtest/gtest.h>

#include "levels/RatingPrompt.h"
#include "services/RemoteSettingsManager.h"
#include "tests/levels/TutorialScene.h"
#include "tests/progress/TempFolder.h"

namespace game::test {
namespace {

// The scene starts with `completed` levels completed.
bool prompt_shown(int completed, engine::SettingsStore* settings = nullptr) {
    TutorialScene s({false}, settings);
    s.save->mysavedata.Levelunlocked = completed;
    s.run();
    // The panel and the log must agree: a shown panel goes with exactly one "rate us" line, logged
    // as an error, and a hidden one with none.
    const std::size_t expected = s.ratings->active_self() ? 1u : 0u;
    EXPECT_EQ(s.logged("rate us"), expected);
    EXPECT_EQ(s.world.log().count_prefix(engine::LogLevel::Error, "rate us"), expected) << "an error line";
    return s.ratings->active_self();
}

TEST(RatingPrompt, AsksAtSceneStartOnceFourteenLevelsAreCompleted) {
    EXPECT_FALSE(prompt_shown(0));
    EXPECT_FALSE(prompt_shown(13));
    EXPECT_TRUE(prompt_shown(14));
    EXPECT_TRUE(prompt_shown(40));
}

TEST(RatingPrompt, NeverAgainOnceTheKeyIsThere) {
    TutorialScene s({false});
    s.memory_settings.set_int(rating_prompt::key, 0);  // any value: only its presence counts
    s.save->mysavedata.Levelunlocked = 14;
    s.run();
    EXPECT_FALSE(s.ratings->active_self());
    EXPECT_EQ(s.logged("rate us"), 0u);
}

TEST(RatingPrompt, AnsweredItStaysAnsweredAfterARestart) {
    TempFolder folder;
    engine::Log log;
    log.set_echo(false);
    const auto file = folder.path() / engine::SettingsStore::file_name;
    {
        auto settings = engine::SettingsStore::open(file, log);
        ASSERT_TRUE(prompt_shown(14, &settings));
        // The scene inside prompt_shown() is gone when it returns, so the answer is given in a new
        // one that shares the same store. ratingDone() writes 1 under the key.
        TutorialScene s({false}, &settings);
        s.run();
        s.world.create("RemoteSettingsManager").add<RemoteSettingsManager>().ratingDone();
        EXPECT_EQ(settings.get_int(rating_prompt::key), 1);
    }
    // Read from disk by a new store, the key holds the prompt back at 14 levels and also at 30.
    auto restarted = engine::SettingsStore::open(file, log);
    EXPECT_FALSE(prompt_shown(14, &restarted));
    EXPECT_FALSE(prompt_shown(30, &restarted));
}

TEST(RatingPrompt, WithoutASettingsStoreItIsNotAsked) {
    EXPECT_FALSE(rating_prompt::due(14, nullptr));
}

}  // namespace
}  // namespace game::test
