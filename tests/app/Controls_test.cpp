#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "app/WindowPlacement.h"
#include "platform/services/PlayerConsent.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonsOnScreen.h"
#include "play/Gamemanager.h"
#include "scenes/SceneList.h"
#include "shooter/PlayerController.h"
#include "tests/app/ScriptRun.h"
#include "tests/app/WindowedGameHost.h"

namespace app {
namespace {

// Level 3: two open lanes, a stack of three blues in each; the character
// starts in the right-hand one.
constexpr int two_lane_level = 3;

// A headless run of `script` from level `level`.
ScriptRun run_script(const std::string& name, const std::string& script, int level, bool ask_consent = false) {
    ScriptRun run;
    run.folder = std::make_unique<test_support::TempFolder>("host-" + name);
    const auto& dir = run.folder->path();
    std::ofstream(dir / "s.txt") << script;
    Options o;
    o.headless = true;
    o.data_dir = dir.string();
    o.script = (dir / "s.txt").string();
    o.level = level;
    o.ask_consent = ask_consent;
    run.host = std::make_unique<GameHost>(o);
    run->world().log().set_echo(false);
    EXPECT_TRUE(run->start(BL_GAME_EXECUTABLE));
    EXPECT_EQ(run->run(), 0);
    return run;
}

game::Gamemanager& gm() {
    return *game::Gamemanager::instance.get();
}

TEST(KeyboardControls, KeysPlayALevelToItsEnd) {
    // Space and Enter throw where the character stands; Left goes to the
    // lane beside and throws there; 1 is the first open lane.
    auto host = run_script("keys",
                           "wait 20\nkey Space\nwait 20\nkey Return\nwait 20\nkey Space\nwait 40\n"
                           "key Left\nwait 30\nkey 1\nwait 20\nkey Space\nwait 120\n",
                           two_lane_level);
    EXPECT_EQ(host->world().log().count("collided"), 6u);
    EXPECT_TRUE(gm().level_complete());
    EXPECT_TRUE(host->world().find_by_name("LevelCompletePanel")->active_self());
}

TEST(KeyboardControls, EscapePausesResumesAndClosesThePanelOnTop) {
    auto host = run_script("escape", "wait 10\nkey Escape\nwait 5\n", 1);
    EXPECT_EQ(host->world().time().time_scale(), 0) << "Escape paused the level";
    EXPECT_TRUE(host->world().find_by_name("PausePanel")->active_self());
    EXPECT_EQ(host->world().log().count("back key"), 0u) << "and did not quit";

    host = run_script("resume", "wait 10\nkey Escape\nwait 5\nkey Escape\nwait 5\n", 1);
    EXPECT_EQ(host->world().time().time_scale(), 1) << "a second Escape resumed";

    // Over the pause panel, the options menu goes first, then the pause.
    host = run_script("options", "wait 10\nkey Escape\nwait 5\ntap button Options\nwait 5\nkey Escape\nwait 5\n", 1);
    EXPECT_FALSE(host->world().find_by_name("Options Menu", true)->active_in_hierarchy());
    EXPECT_EQ(host->world().time().time_scale(), 0) << "closing the options left the game paused";

    // Level 1's tutorial panel stops the game; Escape is its OK.
    host = run_script("tutorial", "wait 90\nexpect log Tutorials are hereLevel 1\n", 1);
    EXPECT_EQ(host->world().time().time_scale(), 0) << "the tutorial panel stops the game";
    host = run_script("tutorial-ok", "wait 90\nexpect log Tutorials are hereLevel 1\nkey Escape\nwait 5\n", 1);
    EXPECT_EQ(host->world().time().time_scale(), 1) << "the tutorial's OK let the game run again";
}

// A prompt takes Escape before what lies under it: its declining answer,
// and the pause button below stays unpressed.
TEST(KeyboardControls, EscapeAnswersThePromptOnTopWithNo) {
    auto host = run_script("consent", "wait 10\nkey Escape\nwait 5\n", 1, true);
    EXPECT_FALSE(host->world().find_by_name("Consent Canvas", true)->active_in_hierarchy());
    const engine::PlayerConsent* consent = host->world().services().consent;
    ASSERT_NE(consent, nullptr);
    EXPECT_FALSE(consent->should_ask()) << "the question is answered";
    EXPECT_FALSE(consent->allowed()) << "and the answer is no";
    EXPECT_EQ(host->world().time().time_scale(), 1) << "the level was not paused";

    // With the tutorial panel under the prompt, the prompt still goes first.
    host =
        run_script("consent-tutorial", "wait 90\nexpect log Tutorials are hereLevel 1\nkey Escape\nwait 5\n", 1, true);
    EXPECT_FALSE(host->world().find_by_name("Consent Canvas", true)->active_in_hierarchy());
    EXPECT_TRUE(host->world().find_by_name("Tutorial Canvas", true)->active_in_hierarchy())
        << "the panel under the prompt waits for its own OK";
}

// Level 7 shows the next-bottle switch: Tab taps it, as a finger would.
TEST(KeyboardControls, TabSwitchesTheBottleWhereTheSwitchIsShown) {
    auto host = run_script("tab", "wait 10\nkey Tab\nwait 5\n", 7);
    const auto* shooter = host->world().find_first<game::PlayerController>();
    ASSERT_NE(shooter, nullptr);
    EXPECT_EQ(shooter->index, 1) << "the second bottle is in the hand";
    host = run_script("no-switch", "wait 10\nkey Tab\nwait 5\n", 1);  // level 1 has no switch
    EXPECT_EQ(host->world().find_first<game::PlayerController>()->index, 0);
}

TEST(KeyboardControls, ControlsWithNothingToTapDoNothing) {
    // The title card and the menu have no lanes and no pause.
    auto host = run_script("menu", "wait 3\nkey Space\nkey Left\nkey 4\nkey Escape\nkey Tab\nwait 5\n", 0);
    EXPECT_EQ(host->world().active_scene(), game::menu_scene);
}

TEST(KeyboardControls, AScriptRefusesKeysThatPlayNothing) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.parse("key Q\n", "s", error));
    EXPECT_EQ(error, "s:1: \"Q\" plays nothing in the game");
    EXPECT_FALSE(script.parse("pad\n", "s", error));
    EXPECT_TRUE(script.parse("key Escape\npad dpleft\nkey Alt+Return\n", "s", error)) << error;
}

class WindowControls : public WindowedGameHost {
protected:
    void push_key(SDL_Scancode code, Uint16 mod = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(window().sdl_window());
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = SDL_GetKeyFromScancode(code);
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    Options at_level(int level) {
        Options o;
        o.level = level;
        return o;
    }
    // Frames of exactly 1/60 s of game time, however long the machine takes
    // to run them: what happens in them does not depend on the load.
    void run_frames(int frames) {
        for (int i = 0; i < frames; ++i) host_->frame(1.0 / 60.0);
    }
    // A window run asks for the player's consent first; the player says no.
    void answer_consent() {
        run_frames(6);
        const auto buttons = engine::buttons_on_screen(host_->world());
        if (const engine::ButtonOnScreen* no = engine::find_button(buttons, "No")) no->button->click();
        run_frames(15);  // the prompt fades out
    }
};

// The keyboard through SDL's own events: F11 and Alt+Enter go to full
// screen and back, and the next start opens as the last one was left.
TEST_F(WindowControls, FullScreenIsToggledAndKeptForTheNextStart) {
    start(at_level(1));
    run_for(0.2);
    push_key(SDL_SCANCODE_F11);
    run_for(0.3);
    EXPECT_TRUE(window().fullscreen());
    push_key(SDL_SCANCODE_RETURN, KMOD_LALT);
    run_for(0.3);
    EXPECT_FALSE(window().fullscreen());
    push_key(SDL_SCANCODE_RETURN, KMOD_RALT);
    run_for(0.3);
    EXPECT_TRUE(window().fullscreen());
    EXPECT_EQ(host_->world().log().count("collided"), 0u) << "Alt+Enter does not throw";

    start(at_level(1));
    EXPECT_TRUE(window().fullscreen()) << "kept across starts";
    push_key(SDL_SCANCODE_F11);
    run_for(0.3);
    ASSERT_FALSE(window().fullscreen());
    SDL_SetWindowSize(window().sdl_window(), 360, 640);
    run_for(0.3);

    start(at_level(1));
    EXPECT_FALSE(window().fullscreen());
    EXPECT_EQ(window().windowed_size().x, 360);
    EXPECT_EQ(window().windowed_size().y, 640);
}

// A pad with no set-up: SDL's virtual joystick, plugged in after the
// window opened, plays level 2 to its end with the d-pad and A, and Start
// pauses. The game is stepped a frame of 1/60 s at a time, so a loaded
// machine changes nothing of what it sees.
TEST_F(WindowControls, AGameControllerPlaysALevel) {
    // The test holds the subsystem, so its pad outlives the first window.
    // Xvfb has no window manager to give a new window the focus, and SDL
    // keeps pad events from windows without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const FocusKept focus;
    start(at_level(two_lane_level));
    answer_consent();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    run_frames(12);
    auto press = [&](SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
        run_frames(3);
        SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
        run_frames(27);
    };
    for (auto button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_A,
                        SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_A}) {
        EXPECT_GT(host_->world().time().time_scale(), 0) << "the level runs";
        press(button);
    }
    run_frames(90);
    EXPECT_EQ(host_->world().log().count("collided"), 6u);
    EXPECT_TRUE(gm().level_complete());

    // A pad already there when the window opens plays too.
    start(at_level(1));
    answer_consent();
    run_frames(12);
    ASSERT_GT(host_->world().time().time_scale(), 0);
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(host_->world().time().time_scale(), 0) << "Start paused the level";
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_GT(host_->world().time().time_scale(), 0) << "and resumed it";
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(WindowPlacement, StoredSizesAreUsedOnlyWhenSound) {
    engine::Log log;
    log.set_echo(false);
    auto settings = engine::SettingsStore::in_memory(log);
    Options o;
    EXPECT_EQ(window_options(o, settings).width, 0) << "nothing stored: the window fits the desktop";
    settings.set_int(window_width_key, 400);
    settings.set_int(window_height_key, 700);
    settings.set_int(window_fullscreen_key, 1);
    EXPECT_EQ(window_options(o, settings).width, 400);
    EXPECT_TRUE(window_options(o, settings).fullscreen);
    o.size_given = true;
    o.width = 300;
    o.height = 500;
    EXPECT_EQ(window_options(o, settings).width, 300) << "--size wins";
    o.size_given = false;
    settings.set_int(window_width_key, 5);  // too small for any window
    EXPECT_EQ(window_options(o, settings).width, 0);
    EXPECT_EQ(window_options(o, settings).title.rfind("Bottle Lanes ", 0), 0u);
}

}  // namespace
}  // namespace app
