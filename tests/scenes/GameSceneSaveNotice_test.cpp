#include <filesystem>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"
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

}  // namespace
}  // namespace game::test
