/*
 * Feeds hand-made SDL events to the translator and checks the pointer events, key flags and game
 * controls that come out. The translator remembers held buttons, fingers and open pads between
 * calls, so the order of events within a test matters, and tests that need a clean state build a
 * new translator. Mouse, finger and key events are built directly as structs, while the pad tests
 * go through SDL's own event queue with a virtual device. The last test checks that key and button
 * names lead to the same controls as the real keys.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/display/ControlKeys.h"
#include "platform/display/SdlInputTranslator.h"

namespace engine {
namespace {

using Kind = PointerEvent::Kind;

// The event starts zeroed, so fields not set here read as 0. Passing SDL_TOUCH_MOUSEID as the last
// argument marks a mouse event that SDL made from a touch.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels, so the
// translator needs the window size to place them.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The scancode stays 0, which is SDL_SCANCODE_UNKNOWN, so events from here test the flags set by
// the key's symbol. Controls are tested with key_at instead.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

// A key by where it sits on the keyboard, as the game reads it.
SDL_Event key_at(SDL_Scancode code, Uint8 repeat = 0, Uint16 mod = 0) {
    // With the symbol left unknown, a control that comes out can only have been found from the
    // scancode and the modifiers.
    SDL_Event event = key(SDLK_UNKNOWN, repeat);
    event.key.keysym.scancode = code;
    event.key.keysym.mod = mod;
    return event;
}

// Writes the pointer events as one line, such as "down 1 100,100; ", so a whole sequence can be
// compared at once. Coordinates are cut to whole numbers, and each entry ends in a semicolon and a
// space, the last one too.
std::string describe(const InputEvents& events) {
    std::string text;
    for (const PointerEvent& p : events.pointers) {
        text += p.kind == Kind::Down ? "down" : p.kind == Kind::Move ? "move" : "up";
        text += " " + std::to_string(p.id) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                std::to_string(static_cast<int>(p.y)) + "; ";
    }
    return text;
}

TEST(SdlInputTranslator, LeftMouseButtonIsPointerZeroWithHover) {
    SdlInputTranslator input;
    InputEvents events;
    // Eight events go in and five come out. The second press, the right button and the second
    // release add nothing, because the left button is already down, isn't the one followed, or is
    // already up.
    for (const SDL_Event& e :
         {mouse_motion(5, 6), mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20), mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20),
          mouse_motion(15, 25), mouse_button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
          mouse_button(SDL_MOUSEBUTTONUP, 16, 26), mouse_button(SDL_MOUSEBUTTONUP, 16, 26), mouse_motion(17, 27)}) {
        input.translate(e, 540, 960, events);
    }
    EXPECT_EQ(describe(events), "move 0 5,6; down 0 10,20; move 0 15,25; up 0 16,26; move 0 17,27; ");
    EXPECT_FALSE(input.mouse_pressed());
}

TEST(SdlInputTranslator, MouseEventsMadeFromTouchesAreDropped) {
    SdlInputTranslator input;
    InputEvents events;
    // SDL can report one touch both as a finger and as a mouse press. Taking both would turn a
    // single touch into two pointers.
    input.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), 100, 100, events);
    input.translate(mouse_motion(11, 21, SDL_TOUCH_MOUSEID), 100, 100, events);
    EXPECT_TRUE(events.pointers.empty());
}

TEST(SdlInputTranslator, FingersGetSmallIdsInWindowPixels) {
    SdlInputTranslator input;
    InputEvents events;
    // In a window of 200 by 400, the fractions 0.5 and 0.25 both land on 100. Finger ids start at
    // 1 because 0 belongs to the mouse.
    input.translate(finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f), 200, 400, events);
    input.translate(finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f), 200, 400, events);
    input.translate(finger(SDL_FINGERMOTION, 900, 0.75f, 0.5f), 200, 400, events);
    input.translate(finger(SDL_FINGERUP, 900, 0.75f, 0.5f), 200, 400, events);
    input.translate(finger(SDL_FINGERDOWN, 902, 1.0f, 1.0f), 200, 400, events);    // takes the freed id 1
    input.translate(finger(SDL_FINGERMOTION, 777, 0.5f, 0.5f), 200, 400, events);  // never went down
    input.translate(finger(SDL_FINGERUP, 777, 0.5f, 0.5f), 200, 400, events);
    EXPECT_EQ(describe(events), "down 1 100,100; down 2 20,40; move 1 150,200; up 1 150,200; down 1 200,400; ");
    // Fingers 901 and 902 are still down: 900 was lifted, and 777 was never counted.
    EXPECT_EQ(input.fingers_down(), 2u);
}

TEST(SdlInputTranslator, ReleaseAllEndsEveryHeldPress) {
    SdlInputTranslator input;
    InputEvents events;
    input.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 3, 4), 100, 100, events);
    input.translate(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), 100, 100, events);
    events.clear();
    input.release_all(events);
    // Each release is placed where its pointer was last seen: the mouse at 3,4 and the finger at
    // 0.5 * 100 = 50 on both axes.
    EXPECT_EQ(describe(events), "up 0 3,4; up 1 50,50; ");
    events.clear();
    // The real release arrives after the press was already ended, so it must not produce a second
    // "up", and nothing is left for another release_all to end.
    input.translate(mouse_button(SDL_MOUSEBUTTONUP, 3, 4), 100, 100, events);  // the late release
    input.release_all(events);
    EXPECT_TRUE(events.pointers.empty());
}

TEST(SdlInputTranslator, KeysBackKeysQuitAndWhatCountsAsInput) {
    struct Case {
        SDL_Event event;
        // The expected flags, in the order they are checked below. A key repeat sets none of them,
        // so holding a key down doesn't count as fresh input.
        bool key, back, quit, input;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Escape is the desktop's pause; only the phone's back key quits.
    for (const Case& c :
         {Case{key(SDLK_ESCAPE), true, false, false, true}, Case{key(SDLK_AC_BACK), true, true, false, true},
          Case{key(SDLK_ESCAPE, 1), false, false, false, false}, Case{key(SDLK_SPACE), true, false, false, true},
          Case{key(SDLK_SPACE, 1), false, false, false, false}, Case{quit, false, false, true, true},
          Case{mouse_button(SDL_MOUSEBUTTONDOWN, 1, 2), false, false, false, true},
          // A pointer passing over the window is not input by itself.
          Case{mouse_motion(1, 2), false, false, false, false}}) {
        // A new translator for each case keeps a press held in one case from changing the result
        // of the next.
        SdlInputTranslator input;
        InputEvents events;
        input.translate(c.event, 100, 100, events);
        EXPECT_EQ(events.key_pressed, c.key);
        EXPECT_EQ(events.back_pressed, c.back);
        EXPECT_EQ(events.quit_requested, c.quit);
        EXPECT_EQ(events.any_input(), c.input);
    }
}

TEST(SdlInputTranslator, KeysPlayTheGame) {
    using C = Control;
    // Each key event is paired with the one control it should give, or nullopt for none. The
    // number after Lane is the lane itself, from 1 to 7, which is why the 8 key gives nothing.
    // Return appears twice, because Alt turns it from a throw into the fullscreen switch.
    const std::pair<SDL_Event, std::optional<ControlEvent>> cases[] = {
        {key_at(SDL_SCANCODE_1), ControlEvent{C::Lane, 1}},
        {key_at(SDL_SCANCODE_7), ControlEvent{C::Lane, 7}},
        {key_at(SDL_SCANCODE_KP_3), ControlEvent{C::Lane, 3}},
        {key_at(SDL_SCANCODE_8), std::nullopt},
        {key_at(SDL_SCANCODE_LEFT), ControlEvent{C::LaneLeft}},
        {key_at(SDL_SCANCODE_RIGHT), ControlEvent{C::LaneRight}},
        {key_at(SDL_SCANCODE_SPACE), ControlEvent{C::Throw}},
        {key_at(SDL_SCANCODE_RETURN), ControlEvent{C::Throw}},
        {key_at(SDL_SCANCODE_RETURN, 0, KMOD_LALT), ControlEvent{C::Fullscreen}},
        {key_at(SDL_SCANCODE_F11), ControlEvent{C::Fullscreen}},
        {key_at(SDL_SCANCODE_TAB), ControlEvent{C::SwitchBottle}},
        {key_at(SDL_SCANCODE_ESCAPE), ControlEvent{C::Escape}},
        {key_at(SDL_SCANCODE_AC_BACK), std::nullopt},   // the quit, not a control
        {key_at(SDL_SCANCODE_SPACE, 1), std::nullopt},  // a held key throws once
        {key_at(SDL_SCANCODE_Q), std::nullopt},
    };
    for (const auto& [event, control] : cases) {
        SdlInputTranslator input;
        InputEvents events;
        input.translate(event, 100, 100, events);
        // The size is asserted first, since reading controls[0] from an empty list would be
        // undefined.
        ASSERT_EQ(events.controls.size(), control ? 1u : 0u) << SDL_GetScancodeName(event.key.keysym.scancode);
        if (control) {
            EXPECT_EQ(events.controls[0], *control) << SDL_GetScancodeName(event.key.keysym.scancode);
        }
    }
}

// On a high-DPI screen the mouse reports the window's units; the game
// works in its pixels.
TEST(SdlInputTranslator, MousePositionsAreScaledToThePixelsOfAHighDpiWindow) {
    SdlInputTranslator input;
    // The scale applies to the mouse only: 10,20 becomes 20,40. The finger's fractions are
    // multiplied by the pixel size passed to translate, so 0.5 gives 540 and 960, and scaling them
    // again would double the position.
    input.set_pixel_scale(2, 2);
    InputEvents events;
    input.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20), 1080, 1920, events);
    input.translate(mouse_motion(11, 21), 1080, 1920, events);
    input.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), 1080, 1920, events);  // fingers come as fractions
    EXPECT_EQ(describe(events), "down 0 20,40; move 0 22,42; down 1 540,960; ");
}

// SDL's virtual joystick stands in for a pad: it is opened as a game
// controller when it appears, and its buttons and stick play the game.
class VirtualPad : public ::testing::Test {
protected:
    // Attaching the device only queues an event, and the translator opens the pad when pump hands
    // that event over. The pump must therefore come before the lookup of joystick_, because SDL
    // finds a joystick by instance id only once it has been opened.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        pump();
        ASSERT_EQ(input_.controllers_open(), 1u);
        joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
        ASSERT_NE(joystick_, nullptr);
    }
    void TearDown() override {
        // The pad is closed while its device and the SDL subsystem still exist, so no open handle
        // outlives them.
        input_.close_controllers();
        SDL_JoystickDetachVirtual(device_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Polling also makes SDL read the virtual pad's state and queue the changes. The queue is
    // emptied each time, so the result holds just what happened since the last pump.
    InputEvents pump() {
        InputEvents events;
        SDL_Event event;
        while (SDL_PollEvent(&event)) input_.translate(event, 100, 100, events);
        return events;
    }
    // The pump between press and release is needed: setting a virtual button only stores its
    // state, so an immediate release would overwrite the press before SDL saw it. The second pump
    // clears the release away, so it can't leak into the next call.
    std::vector<ControlEvent> press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
        InputEvents events = pump();
        SDL_JoystickSetVirtualButton(joystick_, button, SDL_RELEASED);
        pump();
        return events.controls;
    }
    // The axis stays where it is put, so successive calls describe one continuous movement of the
    // stick.
    std::vector<ControlEvent> stick(Sint16 x) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
        return pump().controls;
    }

    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    SdlInputTranslator input_;
};

TEST_F(VirtualPad, ButtonsAndTheStickPlayTheGame) {
    using C = Control;
    using Controls = std::vector<ControlEvent>;
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Controls{{C::LaneLeft}});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Controls{{C::LaneRight}});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A), Controls{{C::Throw}});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_START), Controls{{C::Escape}});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), Controls{});
    // One step per push: the stick must come back near the middle first.
    EXPECT_EQ(stick(-30000), Controls{{C::LaneLeft}});
    // Still pushed the same way, so no new step. Neither this nor -10000 rearms the stick, and the
    // next push to -30000 is therefore ignored; only the return to 0 lets 30000 count.
    EXPECT_EQ(stick(-20000), Controls{});
    EXPECT_EQ(stick(-10000), Controls{});  // not back far enough
    EXPECT_EQ(stick(-30000), Controls{});
    EXPECT_EQ(stick(0), Controls{});
    EXPECT_EQ(stick(30000), Controls{{C::LaneRight}});
}

TEST_F(VirtualPad, AnUnpluggedPadIsClosed) {
    SDL_JoystickDetachVirtual(device_);
    // The removal reaches the translator as an event, so the pad is closed during this pump.
    // joystick_ must not be used after it.
    pump();
    EXPECT_EQ(input_.controllers_open(), 0u);
}

TEST(ControlKeys, ScriptNamesMeanTheSameKeysAndButtons) {
    EXPECT_EQ(control_for_key_name("Escape"), ControlEvent{Control::Escape});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(control_for_key_name("3"), (ControlEvent{Control::Lane, 3}));
    EXPECT_EQ(control_for_key_name("Alt+Return"), ControlEvent{Control::Fullscreen});
    EXPECT_EQ(control_for_key_name("Ctrl+Q"), ControlEvent{Control::Quit});
    // The right Ctrl key must count as Ctrl just as the named form does.
    EXPECT_EQ(control_for_key(SDL_SCANCODE_Q, KMOD_RCTRL), ControlEvent{Control::Quit});
    EXPECT_EQ(control_for_key(SDL_SCANCODE_Q, 0), std::nullopt) << "a plain Q does nothing";
    EXPECT_EQ(control_for_key_name("Nope"), std::nullopt);
    EXPECT_EQ(control_for_pad_name("dpleft"), ControlEvent{Control::LaneLeft});
    EXPECT_EQ(control_for_pad_name("start"), ControlEvent{Control::Escape});
    EXPECT_EQ(control_for_pad_name("guide"), std::nullopt);
}

}  // namespace
}  // namespace engine
