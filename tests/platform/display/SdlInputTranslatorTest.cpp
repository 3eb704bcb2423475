#include <gtest/gtest.h>

#include "platform/display/SdlInputTranslator.h"

namespace engine {
namespace {

using Kind = PointerEvent::Kind;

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

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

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
    input.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), 100, 100, events);
    input.translate(mouse_motion(11, 21, SDL_TOUCH_MOUSEID), 100, 100, events);
    EXPECT_TRUE(events.pointers.empty());
}

TEST(SdlInputTranslator, FingersGetSmallIdsInWindowPixels) {
    SdlInputTranslator input;
    InputEvents events;
    input.translate(finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f), 200, 400, events);
    input.translate(finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f), 200, 400, events);
    input.translate(finger(SDL_FINGERMOTION, 900, 0.75f, 0.5f), 200, 400, events);
    input.translate(finger(SDL_FINGERUP, 900, 0.75f, 0.5f), 200, 400, events);
    input.translate(finger(SDL_FINGERDOWN, 902, 1.0f, 1.0f), 200, 400, events);    // takes the freed id 1
    input.translate(finger(SDL_FINGERMOTION, 777, 0.5f, 0.5f), 200, 400, events);  // never went down
    input.translate(finger(SDL_FINGERUP, 777, 0.5f, 0.5f), 200, 400, events);
    EXPECT_EQ(describe(events), "down 1 100,100; down 2 20,40; move 1 150,200; up 1 150,200; down 1 200,400; ");
    EXPECT_EQ(input.fingers_down(), 2u);
}

TEST(SdlInputTranslator, ReleaseAllEndsEveryHeldPress) {
    SdlInputTranslator input;
    InputEvents events;
    input.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 3, 4), 100, 100, events);
    input.translate(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), 100, 100, events);
    events.clear();
    input.release_all(events);
    EXPECT_EQ(describe(events), "up 0 3,4; up 1 50,50; ");
    events.clear();
    input.translate(mouse_button(SDL_MOUSEBUTTONUP, 3, 4), 100, 100, events);  // the late release
    input.release_all(events);
    EXPECT_TRUE(events.pointers.empty());
}

TEST(SdlInputTranslator, KeysBackKeysQuitAndWhatCountsAsInput) {
    struct Case {
        SDL_Event event;
        bool key, back, quit, input;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (const Case& c :
         {Case{key(SDLK_ESCAPE), true, true, false, true}, Case{key(SDLK_AC_BACK), true, true, false, true},
          Case{key(SDLK_ESCAPE, 1), false, false, false, false}, Case{key(SDLK_SPACE), true, false, false, true},
          Case{key(SDLK_SPACE, 1), false, false, false, false}, Case{quit, false, false, true, true},
          Case{mouse_button(SDL_MOUSEBUTTONDOWN, 1, 2), false, false, false, true},
          // A pointer passing over the window is not input by itself.
          Case{mouse_motion(1, 2), false, false, false, false}}) {
        SdlInputTranslator input;
        InputEvents events;
        input.translate(c.event, 100, 100, events);
        EXPECT_EQ(events.key_pressed, c.key);
        EXPECT_EQ(events.back_pressed, c.back);
        EXPECT_EQ(events.quit_requested, c.quit);
        EXPECT_EQ(events.any_input(), c.input);
    }
}

}  // namespace
}  // namespace engine
