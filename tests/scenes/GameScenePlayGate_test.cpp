#include <functional>
#include <set>
#include <utility>

#include "GameSceneFixture.h"
#include "levels/TutorialManager.h"
#include "platform/ui/Button.h"
#include "presentation/PanelFadeOut.h"

namespace game::test {
namespace {

// Everything that stops play in the game scene, opened and closed the way
// the scene does it.
struct Blocker {
    const char* name;
    std::function<void()> open, close;
    std::function<bool()> up;
};

class PlayGateScene : public GameSceneFixture {
protected:
    void SetUp() override {
        content.show_tutorials = false;  // the tests open the tutorial themselves
        open();
        run(2);
        ASSERT_TRUE(gm().input);
    }

    engine::GameObject& object(const char* name) { return *world.find_by_name(name, true); }
    void press(const char* panel, const char* button) {
        engine::GameObject* b = object(panel).find_child("Dimmer")->find_child("Panel")->find_child(button);
        b->get<engine::Button>()->click();
    }
    // The throw tutorial, shown as the loader shows it and closed with its button.
    void show_tutorial() {
        object("ThrowTutorial").set_active(true);
        gm().OnClickPause();
    }
    void close_tutorial() { object("ThrowTutorial").get<TutorialManager>()->unlock(); }
    // What closed panels leave fading is taken away, as a tap would.
    void let_panels_go() {
        for (PanelFadeOut* picture : world.find_all<PanelFadeOut>()) picture->finish();
    }

    std::vector<Blocker> blockers() {
        auto shown = [this](const char* name) { return [this, name] { return object(name).active_in_hierarchy(); }; };
        auto show = [this](const char* name, bool on) { return [this, name, on] { object(name).set_active(on); }; };
        return {
            {"pause", [this] { gm().OnClickPause(); }, [this] { gm().OnClickUNPause(); }, shown("PausePanel")},
            {"tutorial", [this] { show_tutorial(); }, [this] { close_tutorial(); }, shown("ThrowTutorial")},
            {"consent", show("Consent Canvas", true), [this] { press("Consent Canvas", "Deny Button"); },
             shown("Consent Canvas")},
            {"level selection", show("LevelSelectScreen", true), show("LevelSelectScreen", false),
             shown("LevelSelectScreen")},
            {"level won", [this] { gm().SetLevelComplete(); },
             [this] {
                 gm().SetisRetrying(true);  // back to this level, as "<" does
                 gm().UnsetLevelComplete();
             },
             [this] { return gm().level_complete(); }},
            {"level lost", [this] { gm().SetGameOver(); }, [this] { gm().UnsetGameOver(); },
             [this] { return gm().GameOver; }},
            {"finale", show("FinishedPanel", true), show("FinishedPanel", false), shown("FinishedPanel")},
        };
    }
};

// Pairs where the second cannot open over the first, by design.
const std::set<std::pair<std::string, std::string>> refused = {
    // An end panel is not paused.
    {"level won", "pause"},
    {"level lost", "pause"},
    // A pause under a tutorial shows no pause panel.
    {"tutorial", "pause"},
    // An end panel or the finale that comes while paused ends the pause.
    {"pause", "level won"},
    {"pause", "finale"},
    // A level is won or lost, not both.
    {"level won", "level lost"},
    {"level lost", "level won"},
};

TEST_F(PlayGateScene, PlayComesBackOnlyWhenTheLastBlockerCloses) {
    const std::vector<Blocker> all = blockers();
    for (const Blocker& first : all) {
        for (const Blocker& second : all) {
            if (&first == &second) continue;
            for (const bool first_closes_first : {true, false}) {
                const std::string what = std::string(first.name) + " then " + second.name +
                                         (first_closes_first ? ", closed in that order" : ", closed the other way");
                first.open();
                ASSERT_TRUE(first.up()) << what;
                EXPECT_FALSE(gm().input) << what;
                second.open();
                if (refused.contains({first.name, second.name})) {
                    EXPECT_FALSE(second.up() && first.up()) << what << ": the two cannot both be up";
                    if (second.up()) second.close();
                    if (first.up()) first.close();
                    let_panels_go();
                    EXPECT_TRUE(gm().input) << what;
                    continue;
                }
                ASSERT_TRUE(second.up() && first.up()) << what;
                const Blocker& closes_first = first_closes_first ? first : second;
                const Blocker& closes_last = first_closes_first ? second : first;
                closes_first.close();
                EXPECT_FALSE(closes_first.up()) << what;
                EXPECT_FALSE(gm().input) << what << ": " << closes_last.name << " is still up";
                closes_last.close();
                let_panels_go();
                EXPECT_TRUE(gm().input) << what;
                EXPECT_EQ(world.time().time_scale(), 1) << what;
            }
        }
    }
}

// The player answers the consent prompt while the tutorial is up: the
// field stays shut, and a tap on the tutorial panel throws nothing, then or
// when it closes.
TEST_F(PlayGateScene, AnsweringAPromptUnderATutorialLeavesTheFieldShut) {
    object("Consent Canvas").set_active(true);
    show_tutorial();
    run(1);
    press("Consent Canvas", "Deny Button");
    EXPECT_FALSE(gm().input);
    const float centre = shooter().game_object().world_position().x;
    tap_lane(3);
    run(5);
    close_tutorial();
    run_seconds(1.5);
    EXPECT_EQ(shooter().game_object().world_position().x, centre) << "the tap on the tutorial moved the character";
    EXPECT_EQ(audio.count_effects("hit") + audio.count_effects("break"), 0u) << "the tap on the tutorial was thrown";
    EXPECT_TRUE(gm().input);
}

// A closed panel fades out, and the field stays shut until it has gone; a
// tap while it goes takes it away at once and is not a throw.
TEST_F(PlayGateScene, PlayStaysShutWhileAClosedPanelFadesOut) {
    auto pause_and_resume = [this] {
        tap_ui(*world.find_by_name("Pause Button", true));
        run(20);
        tap_ui(*object("PausePanel").find_child("Resume Button"));
        ASSERT_FALSE(object("PausePanel").active_in_hierarchy());
    };
    pause_and_resume();
    EXPECT_FALSE(gm().input) << "the panel has only begun to go";
    run_seconds(PanelFadeOut::seconds / 2);
    EXPECT_FALSE(gm().input) << "the panel is half gone";
    run_seconds(PanelFadeOut::seconds / 2 + 0.05);
    EXPECT_TRUE(gm().input) << "the panel has gone";

    pause_and_resume();
    const float centre = shooter().game_object().world_position().x;
    tap_lane(3);
    EXPECT_TRUE(gm().input) << "the tap took the fading panel away";
    run_seconds(1);
    EXPECT_EQ(shooter().game_object().world_position().x, centre)
        << "the tap that skipped the fade moved the character";
    EXPECT_EQ(audio.count_effects("throw"), 0u) << "the tap that skipped the fade was thrown";
}

// The pause dimming is the pause panel's: a tutorial's pause does not turn it
// on, and it goes with the panel.
TEST_F(PlayGateScene, TheFieldIsDimmedWhileThePausePanelShowsAndAtNoOtherTime) {
    engine::GameObject& dim = object("Overlay");
    show_tutorial();
    run(2);
    EXPECT_FALSE(dim.active_self()) << "the tutorial dims the field itself";
    close_tutorial();
    run(2);
    EXPECT_FALSE(dim.active_self());
    tap_ui(*world.find_by_name("Pause Button", true));
    EXPECT_TRUE(dim.active_self());
    tap_ui(*object("PausePanel").find_child("Options Button"));
    tap_ui(*object("Options Menu").find_child("Close Button"));
    EXPECT_TRUE(dim.active_self()) << "back on the pause panel";
    tap_ui(*object("PausePanel").find_child("Resume Button"));
    EXPECT_FALSE(dim.active_self());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Pause, Menu, then Pause again within the fade: the pause is refused, and
// the menu scene comes after the fade as it would have.
TEST_F(PlayGateScene, ASceneChangeOnceAskedForCannotBePaused) {
    engine::GameObject& pause_button = *world.find_by_name("Pause Button", true);
    tap_ui(pause_button);
    run(10);
    tap_ui(*object("PausePanel").find_child("Menu Button"));
    run(10);
    EXPECT_FALSE(gm().input) << "play stays shut while the scene fades out";
    tap_ui(pause_button);
    EXPECT_EQ(world.time().time_scale(), 1);
    EXPECT_FALSE(object("PausePanel").active_self());
    EXPECT_FALSE(object("Overlay").active_self());
    run_seconds(0.5);
    EXPECT_EQ(world.active_scene(), menu_scene);
}

class TutorialUnderAFade : public GameSceneFixture {};

// A tutorial due while the scene fades out would stop the time the fade
// waits on: it is left for the level's next play.
TEST_F(TutorialUnderAFade, ATutorialDueDuringAFadeDoesNotOpen) {
    open(std::filesystem::path(BL_SOURCE_DIR) / "assets/levels", 0);
    run_seconds(0.9);
    engine::GameObject& paused = *world.find_by_name("PausePanel", true);
    gm().OnClickPause();
    paused.find_child("Menu Button")->get<engine::Button>()->click();
    run_seconds(0.4);
    EXPECT_FALSE(world.find_by_name("ThrowTutorial", true)->active_self());
    EXPECT_EQ(world.time().time_scale(), 1);
    run_seconds(0.2);
    EXPECT_EQ(world.active_scene(), menu_scene);
}

}  // namespace
}  // namespace game::test
