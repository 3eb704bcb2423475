#pragma once
#include <string>

#include "platform/core/World.h"
#include "platform/ui/UiBuilders.h"

namespace game {

// A prompt over everything below it: its own canvas drawn in
// `layer_order`, a dimmer over the whole screen that takes every tap meant
// for what lies under it, and the panel with its title and a wrapped
// message (both text keys). The canvas's object (returned) is what shows
// and hides it.
struct ModalPanel {
    engine::GameObject* root = nullptr;   // shown and hidden as a whole
    engine::GameObject* panel = nullptr;  // the buttons go here
};
ModalPanel make_modal_panel(engine::World& world, const std::string& name, int layer_order, const char* title,
                            const char* message);

// A prompt with two answers, left and right, built hidden. The right one
// declines, and is what Escape (a pad's Start or B) answers.
struct PromptAnswer {
    const char* name;
    const char* label;  // a text key
};
struct TwoAnswerPrompt {
    engine::GameObject* root = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
};
TwoAnswerPrompt make_two_answer_prompt(engine::World& world, const std::string& name, int layer_order,
                                       const char* title, const char* message, PromptAnswer left, PromptAnswer right);

}  // namespace game
