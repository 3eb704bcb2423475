/*
 * Opens the game scene with a consent service built over the fixture's settings and checks what
 * the player's answer changes. An answer given on the panel is stored under "consent" as 1 or 0,
 * and it decides whether the "ClickzinController" object is active; the switch in the options can
 * change it later. The service has to be in the world before the scene opens, which is why the
 * tests go through open_with first. Lane input stays off while the panel is up.
 */
#include <gtest/gtest.h>

#include "platform/services/JavaBridge.h"
#include "platform/services/PlayerConsent.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "presentation/PanelFadeOut.h"
#include "tests/scenes/GameSceneFixture.h"

namespace game::test {
namespace {

class ConsentPanel : public GameSceneFixture {
protected:
    void open_with(bool can_ask) {
        // A second call in the same test destroys the earlier service and puts the new one in the
        // same place, so the old scene has to be shut down before that.
        consent.emplace(&services.settings, can_ask);
        world.services().consent = &*consent;
        open(std::filesystem::path(BL_SOURCE_DIR) / "tests/scenes/levels", 0);
    }
    bool active(const char* name) {
        // A missing object gives false just as an inactive one does.
        engine::GameObject* o = world.find_by_name(name, true);
        return o && o->active_in_hierarchy();
    }
    void open_options() {
        world.find_by_name("Options Menu", true)->set_active(true);
        run(1);
    }
    void click(const char* name) {
        world.find_by_name(name, true)->get<engine::Button>()->click();
        run(1);
    }
    std::optional<engine::PlayerConsent> consent;
};

TEST_F(ConsentPanel, AsksOnceAndAllowStartsTheTracking) {
    open_with(true);
    EXPECT_TRUE(active("Consent Canvas"));
    EXPECT_FALSE(gm().input) << "taps on the panel are not lane taps";
    EXPECT_FALSE(active("ClickzinController"));
    click("Allow Button");
    EXPECT_FALSE(active("Consent Canvas"));
    // The canvas is already inactive after one frame, but input is checked only once the whole
    // fade has run, with 0.05 s to spare.
    run_seconds(PanelFadeOut::seconds + 0.05);  // the panel fades out
    EXPECT_TRUE(gm().input);
    // The default of -1 tells an answer that was never stored from a stored no, which is 0.
    EXPECT_EQ(services.settings.get_int("consent", -1), 1);
    EXPECT_TRUE(active("ClickzinController"));
    // The settings and the consent service outlive the scene, so the reloaded scene finds the
    // stored yes.
    world.load_scene_now(game_scene);
    run(1);
    EXPECT_FALSE(active("Consent Canvas")) << "asked once";
    EXPECT_TRUE(active("ClickzinController"));
}

TEST_F(ConsentPanel, NoKeepsTrackingOffAndTheOptionsSwitchChangesIt) {
    open_with(true);
    click("Deny Button");
    EXPECT_EQ(services.settings.get_int("consent", -1), 0);
    EXPECT_FALSE(active("ClickzinController"));
    open_options();
    // Looks the label up again at each call, so the second check reads the text as it is after the
    // click.
    auto label = [&] { return world.find_by_name("Data Switch", true)->get_in_children<engine::UiText>(true)->text; };
    EXPECT_EQ(label(), "Off");
    click("Data Switch");
    EXPECT_TRUE(consent->allowed());
    EXPECT_EQ(label(), "On");
}

TEST_F(ConsentPanel, ARunThatCannotAskShowsNothingAndCountsAsNo) {
    // A yes from an earlier run is stored first, to show that a run that cannot ask does not act
    // on it; the switch cannot turn it on either.
    services.settings.set_int("consent", 1);
    open_with(false);
    EXPECT_FALSE(active("Consent Canvas"));
    EXPECT_FALSE(active("ClickzinController"));
    open_options();
    click("Data Switch");
    EXPECT_FALSE(consent->allowed());
}

// A bridge to a Java runtime that is there (its calls are not made here).
struct PresentJava final : engine::JavaBridge {
    engine::JavaResult current_activity() override { return {}; }
    engine::JavaResult call_static_object(std::string_view, std::string_view, std::string_view,
                                          const std::vector<engine::JavaValue>&) override {
        return {};
    }
    engine::JavaResult call_void(const engine::JavaObject&, std::string_view, std::string_view,
                                 const std::vector<engine::JavaValue>&) override {
        return {};
    }
};

TEST_F(ConsentPanel, AsksAboutTheInstallCountOnlyWhereTheTrackerCanRun) {
    auto question = [&] {
        return world.find_by_name("Consent Canvas", true)
            ->find_child("Dimmer")
            ->find_child("Panel")
            ->find_child("Message")
            ->get<engine::UiText>()
            ->text;
    };
    engine::NoJavaBridge none("there is no Java runtime in a browser");
    // The bridge is put in place before the scene opens, because the wording of the question
    // depends on it.
    world.services().java = &none;
    open_with(true);
    EXPECT_EQ(question(), "May the game keep play stats?");
    world.shutdown();

    PresentJava java;
    world.services().java = &java;
    open_with(true);
    EXPECT_EQ(question(), "May the game keep play stats and count this install?");
    world.shutdown();
    // The bridge is a local of this test while the world belongs to the fixture, so the pointer is
    // cleared before the bridge goes away.
    world.services().java = nullptr;
}

}  // namespace
}  // namespace game::test
