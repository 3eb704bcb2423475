#include <fstream>
#include <nlohmann/json.hpp>

#include "GameSceneFixture.h"
#include "platform/services/AudioService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "play/Match.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const fs::path shipped = fs::path(BL_SOURCE_DIR) / "assets/levels";

struct Lesson {
    const char* panel;
    int level;     // 0-based, of the shipped levels; -1: a test level of its own
    int lane = 4;  // a lane with a target at its foot
};

std::string name_of(const ::testing::TestParamInfo<Lesson>& info) {
    return info.param.panel;
}

// Level 1 of the shipped ones, teaching `panel` instead.
fs::path level_teaching(const fs::path& folder, const std::string& panel) {
    std::ifstream in(shipped / "01.json");
    nlohmann::json level = nlohmann::json::parse(in);
    level["TutorialPaneltoShow"] = panel;
    fs::create_directories(folder / "levels");
    std::ofstream(folder / "levels/01.json") << level.dump();
    return folder / "levels";
}

// Each tutorial panel on the first play of the level that teaches it: it
// waits 1.2 s, freezes the field and closes on its button.
class Tutorial : public GameSceneFixture, public ::testing::WithParamInterface<Lesson> {
protected:
    void SetUp() override {
        const Lesson lesson = GetParam();
        data_folder = scratch / "data";
        if (lesson.level >= 0) {
            write_save(data_folder, lesson.level);
            open(shipped, lesson.level);
        } else {
            open(level_teaching(data_folder / "content", lesson.panel), 0);
        }
        // A save past the rating prompt's count opens with it; the player
        // says no and the level goes on.
        if (engine::GameObject* rating = world.find_by_name("RatingsPanel", true); rating && rating->active_self())
            rating->find_child("Dimmer")->find_child("Panel")->find_child("No Button")->get<engine::Button>()->click();
        panel = world.find_by_name(lesson.panel, true);
        ASSERT_NE(panel, nullptr);
    }
    bool thrown_bottles() const { return !world.find_all<Match>().empty(); }
    float music_volume() const {
        float loudest = 0;
        for (const auto& voice : audio.voices()) loudest = std::max(loudest, voice.volume);
        return loudest;
    }

    engine::GameObject* panel = nullptr;
};

TEST_P(Tutorial, OpensOnItsLevelsFirstPlayFreezesTheFieldAndClosesOnItsButton) {
    run_seconds(1.1);
    EXPECT_FALSE(panel->active_self()) << "the panel waits 1.2 s";
    run_seconds(0.2);
    ASSERT_TRUE(panel->active_self());
    EXPECT_EQ(world.time().time_scale(), 0);
    EXPECT_FALSE(gm().input);
    EXPECT_FALSE(world.find_by_name("PausePanel", true)->active_self()) << "the tutorial is no pause panel";
    EXPECT_FALSE(world.find_by_name("Audio Manager", true)->active_self());
    // The music goes on lower under the panel, and effects are still heard.
    ASSERT_NE(audio.loudest_music(), nullptr) << "the music plays on";
    EXPECT_FLOAT_EQ(music_volume(), engine::AudioService::lowered_music_share);
    audio.play_sound_effect(audio.load_clip("button"));
    ASSERT_FALSE(audio.effects().empty());
    EXPECT_EQ(audio.effects().back().clip, "button");

    // The field stands still: a formation does not drift, a tap throws nothing.
    engine::GameObject* targets =
        world.find_by_name("Level " + std::to_string(std::max(GetParam().level, 0) + 1))->child(0);
    const engine::Vec3 formation = targets->local_position();
    tap_lane(GetParam().lane);
    run_seconds(1.5);
    EXPECT_FALSE(thrown_bottles());
    EXPECT_EQ(targets->local_position(), formation);
    EXPECT_TRUE(panel->active_self());

    tap_ui(*panel->find_child("Box")->find_child("Close Button"));
    EXPECT_FALSE(panel->active_self());
    EXPECT_EQ(world.time().time_scale(), 1);
    EXPECT_TRUE(gm().input);
    EXPECT_TRUE(world.find_by_name("Audio Manager", true)->active_self()) << "closing brings the sound back";
    EXPECT_TRUE(audio.preferences().effects_on);
    EXPECT_FLOAT_EQ(music_volume(), 1) << "the music comes back up";
    EXPECT_FALSE(world.find_by_name("PausePanel", true)->active_self());

    tap_lane(GetParam().lane);
    run_seconds(1.5);
    EXPECT_GT(audio.count_effects("hit") + audio.count_effects("break"), 0u) << "the player throws, and hears it";
}

INSTANTIATE_TEST_SUITE_P(Panels, Tutorial,
                         ::testing::Values(Lesson{"ThrowTutorial", 0}, Lesson{"ComboTutorial", 1},
                                           Lesson{"LanesTutorial", 2}, Lesson{"TwoBottlesTutorial", 4},
                                           Lesson{"PairFormationTutorial", 5, 3}, Lesson{"SwitchTutorial", 6},
                                           Lesson{"HeartsTutorial", 7}, Lesson{"WildcardTutorial", 9},
                                           Lesson{"ThreeBottlesTutorial", 10}, Lesson{"TrioFormationTutorial", 11},
                                           Lesson{"MovingTutorial", 13}, Lesson{"NoMismatchTutorial", 14},
                                           Lesson{"FakeFormationTutorial", 15}, Lesson{"StarModeTutorial", 17},
                                           Lesson{"MysteryTutorial", 18}, Lesson{"BombTutorial", -1}),
                         name_of);

class Tutorials : public GameSceneFixture {};

// A level played again shows nothing, and neither does a run without tutorials.
TEST_F(Tutorials, NotOnAReplayNorWithTutorialsOff) {
    write_save(data_folder = scratch / "data", 1);
    open(shipped, 0);
    run_seconds(2);
    EXPECT_FALSE(world.find_by_name("ThrowTutorial", true)->active_self());
    EXPECT_EQ(world.log().count("Tutorials are hereLevel 1"), 0u);
}

// Retried before its panel came: the level has still not taught it, so the
// panel comes 1.2 s into the retry (and the retry logs no second line).
TEST_F(Tutorials, ARetryBeforeThePanelShowsKeepsIt) {
    open(shipped, 0);
    run_seconds(0.5);
    world.find_by_name("Pause Button", true)->get<engine::Button>()->click();
    world.find_by_name("PausePanel", true)->find_child("Retry Button")->get<engine::Button>()->click();
    run_seconds(0.4);
    ASSERT_TRUE(gm().isRetrying);
    engine::GameObject* panel = world.find_by_name("ThrowTutorial", true);
    run_seconds(1.0);  // 1.1 s since the retry
    EXPECT_FALSE(panel->active_self());
    run_seconds(0.2);
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(world.time().time_scale(), 0);
    EXPECT_EQ(world.log().count("Tutorials are hereLevel 1"), 1u);
}

// Closing a tutorial goes straight back to the field: the screen is not
// covered, so there is no cover to fade away.
TEST_F(Tutorials, ClosingOneShowsTheFieldWithNoCoverFlash) {
    open(shipped, 0);
    run_seconds(1.3);
    engine::GameObject* panel = world.find_by_name("ThrowTutorial", true);
    ASSERT_TRUE(panel->active_self());
    const engine::UiImage* cover = world.find_by_name("Cover", true)->get<engine::UiImage>();
    tap_ui(*panel->find_child("Box")->find_child("Close Button"));
    for (int frame = 0; frame < 30; ++frame) {
        run(1);
        ASSERT_EQ(cover->color.a, 0) << "frame " << frame << " after the close";
    }
}

TEST_F(Tutorials, OffForTheWholeRun) {
    content.show_tutorials = false;
    open(shipped, 0);
    run_seconds(2);
    EXPECT_FALSE(world.find_by_name("ThrowTutorial", true)->active_self());
    EXPECT_EQ(world.time().time_scale(), 1);
}

}  // namespace
}  // namespace game::test
