#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ButtonsOnScreen.h"
#include "play/Gamemanager.h"
#include "progress/SaveData.h"
#include "progress/SaveFile.h"
#include "progress/Savemanager.h"
#include "tests/app/WindowedGameHost.h"

namespace app {
namespace {

// A player with only a keyboard, or only a pad, goes from the title through
// the menu, the consent question, the level selection and the tutorial, wins
// level 1, goes back to the levels, opens the shop and buys the second
// character. Every press must change the picture (the focus frame moves or
// a screen comes), and only the arrows, Return and Space (or the d-pad and
// A) are used. The game runs frames of exactly 1/60 s.
// Other tests' windows share the X server: their focus and the pointer's
// moves over them (a window opening under it) must not reach this one.
struct OnlyOurInput {
    OnlyOurInput() { SDL_SetEventFilter(drop, nullptr); }
    ~OnlyOurInput() { SDL_SetEventFilter(nullptr, nullptr); }
    OnlyOurInput(const OnlyOurInput&) = delete;
    OnlyOurInput& operator=(const OnlyOurInput&) = delete;
    static int drop(void*, SDL_Event* event) {
        if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) return 0;
        return event->type == SDL_MOUSEMOTION && event->motion.which != synthetic_mouse ? 0 : 1;
    }
    // The mouse test's own moves, pushed as events, carry this id.
    static constexpr Uint32 synthetic_mouse = 7;
};

class MenuKeys : public WindowedGameHost {
protected:
    // One press of the player's: a key, or a pad button on the virtual pad.
    using Press = std::function<void(const char* what)>;

    void SetUp() override {
        WindowedGameHost::SetUp();
        if (IsSkipped()) return;
        // Coins enough for the second character once level 1 has paid.
        game::SaveData data;
        data.Coins = 30;
        data.IsUnlocked_Shopitem = std::vector<bool>{true, false};
        std::string error;
        ASSERT_TRUE(game::write_save_file(dir_->path() / "Player.dat", data, false, error)) << error;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) host_->frame(1.0 / 60.0);
    }
    std::size_t picture() {
        engine::Display& d = host_->display();
        const auto* bytes = reinterpret_cast<const char*>(d.pixels());
        return std::hash<std::string_view>{}(
            {bytes, static_cast<std::size_t>(d.height()) * static_cast<std::size_t>(d.pitch_pixels()) * 4});
    }
    // Presses, lets the game answer, and checks the picture changed.
    void press(const Press& how, const char* what, int settle = 12) {
        const auto before = picture();
        how(what);
        frames(settle);
        EXPECT_NE(picture(), before) << "nothing changed on screen after " << what << " (focus: " << focused_name()
                                     << ")";
    }
    engine::Button* focused() {
        for (const engine::ButtonOnScreen& b : engine::buttons_on_screen(host_->world()))
            if (b.button->focus_shown) return b.button;
        return nullptr;
    }
    std::string focused_name() {
        engine::Button* b = focused();
        return b ? b->game_object().name() : "";
    }
    // Steps the focus with `how(step)` until the button named `name` has it.
    void focus_on(const Press& how, const char* step, const std::string& name) {
        for (int i = 0; i < 8 && focused_name() != name; ++i) press(how, step, 4);
        ASSERT_EQ(focused_name(), name);
    }
    game::Gamemanager* gm() { return game::Gamemanager::instance.get(); }

    void play_through(const Press& how, const char* up, const char* down, const char* left, const char* right,
                      const char* ok) {
        const OnlyOurInput only_ours;
        Options o;
        o.scene = 0;
        start(o);
        frames(60);
        ASSERT_EQ(host_->world().active_scene(), 1) << "the title gave way to the menu";
        press(how, down);  // the frame shows on Play
        ASSERT_EQ(focused_name(), "Play Button");
        press(how, ok, 60);
        ASSERT_EQ(host_->world().active_scene(), 2);
        frames(30);
        // The consent question comes first: its declining answer has the focus.
        ASSERT_TRUE(host_->world().find_by_name("Consent Canvas", true)->active_in_hierarchy());
        press(how, ok);
        EXPECT_EQ(focused_name(), "Level 1") << "the newest open level has the focus";
        press(how, ok, 90);  // level 1, and its tutorial 1.2 s later
        EXPECT_NE(focused(), nullptr) << "the tutorial's OK has the focus";
        press(how, ok);
        ASSERT_TRUE(gm()->input) << "the level is played";
        for (int i = 0; i < 12 && !gm()->level_complete(); ++i) {
            how(ok);
            frames(40);
        }
        ASSERT_TRUE(gm()->level_complete());
        frames(60);
        focus_on(how, left, "Levels Button");
        press(how, ok);
        focus_on(how, down, "Chest Button");
        focus_on(how, left, "Shop Button");
        press(how, ok);
        focus_on(how, right, "Next Item");
        press(how, ok);
        focus_on(how, up, "Item Button");
        press(how, ok);
        const game::SaveData& save = host_->world().find_first<game::Savemanager>()->mysavedata;
        ASSERT_TRUE(save.IsUnlocked_Shopitem && save.IsUnlocked_Shopitem->size() > 1);
        EXPECT_TRUE((*save.IsUnlocked_Shopitem)[1]) << "the second character is bought";
    }
};

TEST_F(MenuKeys, AKeyboardAloneWinsLevelOneAndBuysACharacter) {
    const Press key = [this](const char* name) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(window().sdl_window());
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = SDL_GetScancodeFromName(name);
        event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    };
    play_through(key, "Up", "Down", "Left", "Right", "Return");
}

TEST_F(MenuKeys, APadAloneWinsLevelOneAndBuysACharacter) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    const Press button = [this, pad](const char* name) {
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name);
        SDL_JoystickSetVirtualButton(pad, b, SDL_PRESSED);
        frames(2);
        SDL_JoystickSetVirtualButton(pad, b, SDL_RELEASED);
    };
    play_through(button, "dpup", "dpdown", "dpleft", "dpright", "a");
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The mouse moves the focus too: over a button it takes the frame there,
// and the keys go on from it.
TEST_F(MenuKeys, TheMouseMovesTheFocus) {
    Options o;
    o.scene = 1;
    start(o);
    frames(30);
    const auto buttons = engine::buttons_on_screen(host_->world());
    const engine::ButtonOnScreen* options = engine::find_button(buttons, "Options");
    ASSERT_NE(options, nullptr);
    auto* camera = dynamic_cast<engine::Camera*>(host_->world().main_camera());
    const engine::Vec2 at = camera->art_to_screen(
        {options->rect.x + options->rect.width / 2.0f, options->rect.y + options->rect.height / 2.0f});
    const OnlyOurInput only_ours;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = SDL_GetWindowID(window().sdl_window());
    move.motion.which = OnlyOurInput::synthetic_mouse;
    move.motion.x = static_cast<int>(at.x);
    move.motion.y = window().height() - static_cast<int>(at.y);
    ASSERT_EQ(SDL_PushEvent(&move), 1) << SDL_GetError();
    frames(3);
    EXPECT_EQ(focused_name(), "Options Button");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(window().sdl_window());
    key.key.keysym.scancode = SDL_SCANCODE_UP;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    frames(3);
    EXPECT_EQ(focused_name(), "Play Button");
}

}  // namespace
}  // namespace app
