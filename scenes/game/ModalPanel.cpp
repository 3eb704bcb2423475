/*
 * Builds the shared frame of the game's prompts and, on top of it, the prompt with two answers.
 * make_modal_panel() nests canvas, dimmer and panel, so switching the canvas's object shows or
 * hides them all. make_two_answer_prompt() adds the buttons and hides the result; a plain modal
 * panel is returned still showing, and hiding it is up to the caller.
 */
#include "scenes/game/ModalPanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "presentation/PanelFadeIn.h"
#include "presentation/ShownText.h"
#include "scenes/Palette.h"

namespace game {

using engine::UiLayout;
namespace anchor = engine::ui_anchor;

ModalPanel make_modal_panel(engine::World& world, const std::string& name, int layer_order, const char* title,
                            const char* message) {
    auto& root = engine::make_canvas(world, name, layer_order).game_object();
    auto& dimmer = engine::make_panel(world, root, "Dimmer", UiLayout::fill(), engine::Color{0, 0, 0, 0.6f});
    // A child of the dimmer, so it is drawn over the dimming and not under it.
    auto& panel = engine::make_panel(world, dimmer.game_object(), "Panel", UiLayout::centred({92, 84}), palette::panel)
                      .game_object();
    game::add_fade_in(panel);
    show_said(engine::make_text(world, panel, "Title", UiLayout::at(anchor::top, {0, 5}, {88, 10}), "", palette::gold),
              title);
    // Starts at 17 and is 44 high, so it ends at 61 in a panel 84 high; a prompt's buttons begin
    // at 65.
    auto& text = engine::make_text(world, panel, "Message", UiLayout::at(anchor::top, {0, 17}, {84, 44}), "",
                                   engine::Color::white());
    show_said(text, message);
    text.wrap = true;
    text.v_align = engine::TextVAlign::Top;
    return {&root, &panel};
}

namespace {

// One of a prompt's two buttons along its bottom edge: 0 left, 1 right.
engine::Button& make_prompt_button(engine::World& world, engine::GameObject& panel, const char* name, int side,
                                   const char* label) {
    // Centres at 22 with a width of 40 span 2 to 42 on each side: a gap of 4 between the buttons
    // and 4 to the edge of the 92-wide panel.
    const float x = side == 0 ? -22.0f : 22.0f;
    auto& button = engine::make_button(world, panel, name, UiLayout::at(anchor::bottom, {x, -5}, {40, 14}), "",
                                       palette::gold_button());
    show_said(button, label);
    return button;
}

}  // namespace

TwoAnswerPrompt make_two_answer_prompt(engine::World& world, const std::string& name, int layer_order,
                                       const char* title, const char* message, PromptAnswer left, PromptAnswer right) {
    const ModalPanel prompt = make_modal_panel(world, name, layer_order, title, message);
    TwoAnswerPrompt made{prompt.root, &make_prompt_button(world, *prompt.panel, left.name, 0, left.label),
                         &make_prompt_button(world, *prompt.panel, right.name, 1, right.label)};
    made.right->shortcut = engine::ButtonShortcut::Close;  // Escape, a pad's Start or B: the answer that declines
    made.right->preferred_focus = true;                    // and where keys and pads start
    // Hidden last, as a whole; the caller shows the prompt through root.
    prompt.root->set_active(false);
    return made;
}

}  // namespace game
