#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"
#include "progress/Savemanager.h"
#include "tests/scenes/GameSceneFixture.h"

namespace game::test {
namespace {

class SaveNotice : public GameSceneFixture {
protected:
    engine::GameObject* banner() { return world.find_by_name("Save Notice", true); }
    std::string banner_text() {
        engine::GameObject* text = banner() ? banner()->find_child("Text") : nullptr;
        engine::UiText* line = text ? text->get<engine::UiText>() : nullptr;
        return line ? line->text : std::string();
    }
    // Frames until at least `count` saves have failed (the writer fails on
    // its own thread, and the game hears of it in a frame after; a loaded
    // machine may let two fail before the game hears of the first), and one more.
    void run_until_saves_fail(int count) {
        const Savemanager& sm = *world.find_first<Savemanager>();
        for (int frame = 0; frame < 600 && sm.failed_saves() < count; ++frame) {
            run(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(sm.failed_saves(), count);
        run(1);  // and the notice, in the frame after that
    }
};

TEST_F(SaveNotice, AStartThatCanSaveShowsNoBanner) {
    open();
    run(5);
    ASSERT_NE(banner(), nullptr);
    EXPECT_FALSE(banner()->active_in_hierarchy());
}

// A save the game cannot read stays on disk untouched; the player is told,
// on screen, that this run's progress will not be kept, and the banner
// leaves by itself after a few seconds, paused or not.
TEST_F(SaveNotice, AnUnreadableSaveIsToldOnScreenForAFewSeconds) {
    data_folder = scratch / "data";
    std::filesystem::create_directories(data_folder / "Player.dat");
    open();
    run(2);
    ASSERT_NE(banner(), nullptr);
    EXPECT_TRUE(banner()->active_in_hierarchy());
    EXPECT_NE(banner_text().find("Progress cannot be saved"), std::string::npos) << banner_text();

    world.time().set_time_scale(0);
    run_seconds(5.5);
    EXPECT_TRUE(banner()->active_in_hierarchy());
    run_seconds(1);
    EXPECT_FALSE(banner()->active_in_hierarchy());
    EXPECT_TRUE(std::filesystem::is_directory(data_folder / "Player.dat"));
}

// A save that does not reach the disk is told once, the first time; the win
// stays in memory, and the game goes on trying.
TEST_F(SaveNotice, ASaveThatFailsIsToldOnScreenOnce) {
    open();
    run(5);
    std::filesystem::remove_all(data_folder);  // the disk refuses every save from here
    gm().SetLevelComplete();
    run_until_saves_fail(1);
    ASSERT_NE(banner(), nullptr);
    EXPECT_TRUE(banner()->active_in_hierarchy());
    EXPECT_EQ(banner_text(), Savemanager::save_failed_notice);
    EXPECT_EQ(world.find_first<Savemanager>()->mysavedata.Levelunlocked, 1);
    run_seconds(6.5);
    EXPECT_FALSE(banner()->active_in_hierarchy());

    const int failed = world.find_first<Savemanager>()->failed_saves();
    world.find_first<Savemanager>()->Save();
    run_until_saves_fail(failed + 1);
    EXPECT_FALSE(banner()->active_in_hierarchy()) << "told once";
}

TEST_F(SaveNotice, AnotherCopyOfTheGameIsToldOnScreen) {
    world.services().data_folder_shared = true;
    open();
    run(2);
    ASSERT_NE(banner(), nullptr);
    EXPECT_TRUE(banner()->active_in_hierarchy());
    EXPECT_EQ(banner_text(), Savemanager::another_copy_notice);
    EXPECT_FALSE(std::filesystem::exists(data_folder / "Player.dat"));
}

}  // namespace
}  // namespace game::test
