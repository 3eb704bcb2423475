#include "scenes/menu/MainMenuRig.h"

#include "levels/SceneOptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InteractionGroup.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"
#include "scenes/game/ModalPanel.h"

namespace game {
namespace {

// A desktop game ends from its menu; a page or a phone app is left the
// platform's own way, so it shows no Quit button.
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
constexpr bool quitting_is_the_players = false;
#else
constexpr bool quitting_is_the_players = true;
#endif

}  // namespace

void MainMenuRig::build(engine::World& world, const Assets&, MenuParts& parts) const {
    using engine::UiLayout;
    namespace anchor = engine::ui_anchor;
    auto& root = engine::make_canvas(world, "Menu Canvas").game_object();
    root.add<engine::InteractionGroup>();  // switched off while the game scene fades in
    parts.menu_root = &root;
    show_said(engine::make_text(world, root, "Title", UiLayout::at(anchor::top, {0, 16}, {100, 10}), "", palette::gold),
              "menu.title");
    parts.play_button = &engine::make_button(
        world, root, "Play Button", UiLayout::at(anchor::bottom, {0, -40}, {48, 16}), "", palette::gold_button());
    show_said(*parts.play_button, "menu.play");
    parts.play_button->preferred_focus = true;
    parts.options_button = &engine::make_button(
        world, root, "Options Button", UiLayout::at(anchor::bottom, {0, -24}, {48, 12}), "", palette::gold_button());
    show_said(*parts.options_button, "menu.options");
    if (!quitting_is_the_players) return;
    parts.quit_button = &engine::make_button(
        world, root, "Quit Button", UiLayout::at(anchor::bottom, {0, -8}, {48, 12}), "", palette::gold_button());
    show_said(*parts.quit_button, "menu.quit");
    // Escape (a pad's B) on the menu is the way out too, after the question.
    parts.quit_button->shortcut = engine::ButtonShortcut::Close;
    const TwoAnswerPrompt prompt = make_two_answer_prompt(world, "Quit Prompt", 40, "quit.title", "quit.message",
                                                          {"Yes", "answer.yes"}, {"No", "answer.no"});
    parts.quit_prompt = prompt.root;
    parts.quit_yes = prompt.left;
    parts.quit_no = prompt.right;
}

void MainMenuRig::wire(MenuParts& parts) const {
    SceneOptions* options = parts.controls.scene_options.get();
    if (!options) return;
    if (engine::Button* play = parts.play_button.get())
        play->on_click.add(on(*options, [](SceneOptions& s) { s.StartGame(true); }));
    // Quit asks first; Yes ends the game (every save is already on its way
    // to the disk, and the last is written as the game shuts down).
    engine::ObjectHandle prompt = parts.quit_prompt;
    if (engine::Button* quit = parts.quit_button.get())
        quit->on_click.add(on(*options, [prompt](SceneOptions& s) {
            s.QuitGame();
            if (prompt) prompt->set_active(true);
        }));
    if (engine::Button* yes = parts.quit_yes.get())
        yes->on_click.add(on(*options, [](SceneOptions& s) {
            s.QuitGame();
            s.world().quit();
        }));
    if (engine::Button* no = parts.quit_no.get())
        no->on_click.add(on(*options, [prompt](SceneOptions& s) {
            s.QuitGame();
            if (prompt) prompt->set_active(false);
        }));
    if (engine::Button* button = parts.options_button.get()) open_options_on(*button, parts.controls);
}

}  // namespace game
