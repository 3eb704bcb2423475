/*
 * Builds the black fade cover, the options panel and the controller object that links them to a
 * scene's menus. make_menu_controls makes the cover first, then the options, and hands both to
 * PanelOptions and SceneOptions; open_options_on can afterwards make a button open the panel.
 * Opening and closing both go through SceneOptions, while the rows inside the panel call
 * OptionsMenu, ConsentSwitch, LanguageSwitch or ProgressOptions. The components are told of each
 * other only after the objects they refer to exist, which sets the order of the building steps.
 */
#include "scenes/MenuControls.h"

#include <string>

#include "levels/LanguageSwitch.h"
#include "levels/OptionsMenu.h"
#include "levels/PanelOptions.h"
#include "levels/ProgressOptions.h"
#include "levels/SceneOptions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "presentation/DisableGameobject.h"
#include "presentation/ShownText.h"
#include "presentation/SliderFiller.h"
#include "scenes/ConsentSwitch.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"

namespace game {
namespace {

using engine::Color;
using engine::UiLayout;
namespace anchor = engine::ui_anchor;

// Above the level selection, whose canvas is drawn at 20 by default.
constexpr int options_layer = 40;
constexpr int cover_layer = 50;  // above everything, the options too
// Lighter than the night behind it, so the menu stands out; wholly opaque,
// so the pause panel's buttons under it do not show through.
constexpr Color options_colour{0.17f, 0.2f, 0.38f, 1};

// A track that moves only the alpha of the object's image and leaves its colour alone. On an
// object without an image it reads as 1 and writing does nothing.
engine::FloatTrack cover_alpha(std::vector<engine::Keyframe<float>> keys) {
    engine::FloatTrack t;
    t.property = "cover alpha";
    t.keys = std::move(keys);
    t.get = [](const engine::GameObject& o) {
        return o.get<engine::UiImage>() ? o.get<engine::UiImage>()->color.a : 1;
    };
    t.set = [](engine::GameObject& o, float a) {
        if (auto* image = o.get<engine::UiImage>()) image->color.a = a;
    };
    return t;
}

// Black, then "toTransparent" fades it away ("Hidden" at the end, when the
// image stops drawing); "toOpaque" fades it back ("Shown" as it begins).
std::shared_ptr<engine::AnimatorController> cover_controller(std::shared_ptr<engine::AnimationClip> to_clear) {
    // One key keeps the alpha at 1 for the whole clip, so this state holds the screen black
    // between fades; Clear does the same at 0.
    auto black = std::make_shared<engine::AnimationClip>("Black", 0.1f, true);
    black->add(cover_alpha({{0, 1}}));
    // The caller creates this clip with a length of fade_seconds, so the last key and the event
    // both fall on its end. A different length there would put them out of step.
    to_clear->add(cover_alpha({{0, 1}, {fade_seconds, 0}}));
    // Sent at the end and not sooner, or the image would vanish before it had faded out.
    to_clear->add_event(fade_seconds, "Hidden");
    auto clear = std::make_shared<engine::AnimationClip>("Clear", 0.1f, true);
    clear->add(cover_alpha({{0, 0}}));
    auto to_black = std::make_shared<engine::AnimationClip>("toOpaque", fade_seconds);
    to_black->add(cover_alpha({{0, 0}, {fade_seconds, 1}}));
    // Sent at the very start, because the image was switched off after the last fade and the
    // return to black would otherwise not be seen.
    to_black->add_event(0, "Shown");
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Black", black);
    c->add_state("ToClear", to_clear);
    c->add_state("Clear", clear);
    c->add_state("ToBlack", to_black);
    // Triggers are accepted from any state, so a fade can be asked for while another is still
    // running. The two transitions at the end of a clip then settle on the steady state that
    // matches its last alpha.
    c->add_any_state_transition("ToClear").on_trigger("toTransparent");
    c->add_any_state_transition("ToBlack").on_trigger("toOpaque");
    c->add_transition("ToClear", "Clear").at_end();
    c->add_transition("ToBlack", "Black").at_end();
    return c;
}

engine::Animator& make_cover(engine::World& world, const std::shared_ptr<engine::AnimationClip>& to_clear) {
    auto& canvas = engine::make_canvas(world, "Fade Canvas", cover_layer);
    auto& image = engine::make_panel(world, canvas.game_object(), "Black Screen", UiLayout::fill(), Color::black());
    // The cover fills the screen above everything else, so it must let clicks through to the menu
    // beneath it.
    image.raycast_target = false;
    engine::GameObject& cover = image.game_object();
    auto& hide = cover.add<DisableGameobject>();
    auto& animator = cover.add<engine::Animator>(cover_controller(to_clear));
    // The callbacks keep handles and test them, since they run long after this function has
    // returned and the component may be gone by then.
    engine::Ref<DisableGameobject> hider = &hide;
    engine::Ref<engine::UiImage> picture = &image;
    animator.on_event("Hidden", [hider] {
        if (hider) hider->Disable();
    });
    animator.on_event("Shown", [picture] {
        if (picture) picture->set_enabled(true);
    });
    return animator;
}

// One row of the options: a label, and a volume slider or an on/off switch.
struct Row {
    // Null in a row without a volume, as for vibration and data.
    engine::Slider* slider = nullptr;
    engine::Button* toggle = nullptr;
};

// A label with its switch beside it and, for a volume, the slider below.
Row make_row(engine::World& world, engine::GameObject& panel, const char* name, const char* key, float y,
             bool with_slider) {
    // The name serves only to name the scene objects; what the player reads comes from the key, so
    // the text itself starts empty.
    show_said(engine::make_text(world, panel, std::string(name) + " Label",
                                UiLayout::at(anchor::top_left, {4, y}, {60, 10}), "", Color::white()),
              key);
    Row row;
    if (with_slider) {
        engine::SliderLook look;
        look.background = palette::backdrop;
        look.fill = palette::gold;
        // The slider sits 11 below the row's top and is 6 high. A row at 16 therefore has its
        // slider from 27 to 33, which leaves 5 free before the next row at 38.
        row.slider = &engine::make_slider(world, panel, std::string(name) + " Slider",
                                          UiLayout::at(anchor::top_left, {6, y + 11}, {64, 6}), 0, 1, 1, look);
        row.slider->game_object().add<SliderFiller>().threshold = 0.05f;
    }
    row.toggle =
        &engine::make_button(world, panel, std::string(name) + " Switch",
                             UiLayout::at(anchor::top_right, {-4, y + 2}, {20, 11}), "", palette::gold_button());
    // Only a starting text: the label is later handed to the component that keeps the switch, and
    // ConsentSwitch, for one, rewrites it whenever it is enabled.
    show_said(*row.toggle, "switch.on");
    return row;
}

engine::UiText* label_of(engine::Button& button) {
    return button.game_object().get_in_children<engine::UiText>(true);
}

// Takes the OptionsMenu methods as member pointers, so one function serves every row that menu
// handles. The volume may be left out, and the slider is wired only when both it and a method are
// given. The toggle is used unchecked, which holds because make_row sets it in every row.
void wire_row(const Row& row, OptionsMenu& menu, void (OptionsMenu::*toggle)(),
              void (OptionsMenu::*volume)(float) = nullptr) {
    if (row.slider && volume) {
        engine::Ref<OptionsMenu> ref = &menu;
        // Captures the handle and the method by value, because the row and the parameters are gone
        // by the time the slider moves.
        row.slider->on_value_changed = [ref, volume](float v) {
            if (OptionsMenu* m = ref.get()) (m->*volume)(v);
        };
    }
    row.toggle->on_click.add(on(menu, [toggle](OptionsMenu& m) { (m.*toggle)(); }));
}

engine::Button& make_wide_button(engine::World& world, engine::GameObject& panel, const char* name, const char* key,
                                 float y) {
    auto& button = engine::make_button(world, panel, std::string(name) + " Button",
                                       UiLayout::at(anchor::top, {0, y}, {88, 11}), "", palette::gold_button());
    show_said(button, key);
    return button;
}

// The language: a wide button reading the language in use in its own words
// ("Deutsch"), which goes on to the next one: a player who cannot read the
// language in use still knows a language's name.
void make_language_row(engine::World& world, engine::GameObject& panel, float y) {
    auto& button = engine::make_button(world, panel, "Language Switch", UiLayout::at(anchor::top, {0, y + 2}, {88, 11}),
                                       "", palette::gold_button());
    // Added to the button's own object and given its label to write to; the button gets no text
    // key here, as its text is the language's name.
    auto& language = button.game_object().add<LanguageSwitch>();
    language.label = label_of(button);
    button.on_click.add(on(language, [](LanguageSwitch& l) { l.NextLanguage(); }));
}

// Reset (asked first), export and import of the progress, with a line
// saying what the last one did, under the switches.
void make_progress_rows(engine::World& world, engine::GameObject& panel, float y) {
    // Each button is 11 high and they stand 12 apart. With y at 108 they start at 108, 120 and
    // 132, and the status line runs from 144 to 154, just above Close, which takes 156 to 168 of
    // the panel's 172.
    auto& progress = panel.add<ProgressOptions>();
    engine::Button& reset = make_wide_button(world, panel, "Reset progress", "options.reset", y);
    engine::Button& save_out = make_wide_button(world, panel, "Export progress", "options.export", y + 12);
    engine::Button& save_in = make_wide_button(world, panel, "Import progress", "options.import", y + 24);
    progress.statusText = &engine::make_text(world, panel, "Progress Status",
                                             UiLayout::at(anchor::top, {0, y + 36}, {96, 10}), "", Color::white());
    reset.on_click.add(on(progress, [](ProgressOptions& p) { p.AskResetProgress(); }));
    save_out.on_click.add(on(progress, [](ProgressOptions& p) { p.ExportProgress(); }));
    save_in.on_click.add(on(progress, [](ProgressOptions& p) { p.ImportProgress(); }));

    // The confirmation covers the whole panel until Yes or No.
    auto& confirm = engine::make_panel(world, panel, "Reset Confirm", UiLayout::fill(), options_colour).game_object();
    show_said(engine::make_text(world, confirm, "Question", UiLayout::at(anchor::centre, {0, -20}, {96, 10}), "",
                                palette::gold),
              "reset.question");
    show_said(
        engine::make_text(world, confirm, "Kept", UiLayout::at(anchor::centre, {0, -8}, {96, 10}), "", Color::white()),
        "reset.kept");
    // Centred at -22 and 22 and 36 wide, the two answers span -40 to -4 and 4 to 40, so a gap of 8
    // lies between them.
    auto& yes = engine::make_button(world, confirm, "Yes Button", UiLayout::at(anchor::centre, {-22, 10}, {36, 12}), "",
                                    palette::gold_button());
    show_said(yes, "answer.yes");
    auto& no = engine::make_button(world, confirm, "No Button", UiLayout::at(anchor::centre, {22, 10}, {36, 12}), "",
                                   palette::gold_button());
    show_said(no, "answer.no");
    yes.on_click.add(on(progress, [](ProgressOptions& p) { p.ConfirmResetProgress(); }));
    no.on_click.add(on(progress, [](ProgressOptions& p) { p.CancelResetProgress(); }));
    // Hidden from the start, then handed to ProgressOptions, whose methods the reset button and
    // both answers call.
    confirm.set_active(false);
    progress.resetConfirm = &confirm;
}

void make_options(engine::World& world, MenuControls& controls) {
    auto& canvas = engine::make_canvas(world, "Options Canvas", options_layer);
    auto& panel =
        engine::make_panel(world, canvas.game_object(), "Options Menu", UiLayout::centred({100, 172}), options_colour)
            .game_object();
    show_said(engine::make_text(world, panel, "Title", UiLayout::at(anchor::top, {0, 4}, {90, 10}), "", palette::gold),
              "options.title");
    // A row with a slider takes 22 of height and one without takes 16, which gives the starts 16,
    // 38, 60, 76 and then 92 for the language. Changing one row's height means moving everything
    // below it.
    const Row music = make_row(world, panel, "Music", "options.music", 16, true);
    const Row effects = make_row(world, panel, "Effects", "options.effects", 38, true);
    const Row vibration = make_row(world, panel, "Vibration", "options.vibration", 60, false);
    // Play statistics and install tracking, as first asked on the consent panel.
    const Row data = make_row(world, panel, "Data", "options.data", 76, false);
    // Sits on the switch inside the panel, so it is enabled along with the panel and reads the
    // consent afresh each time the options open.
    auto& consent = data.toggle->game_object().add<ConsentSwitch>();
    consent.label = label_of(*data.toggle);
    // Wired by hand and not through wire_row, because this answer belongs to ConsentSwitch and
    // OptionsMenu has no part in it.
    data.toggle->on_click.add(on(consent, [](ConsentSwitch& c) { c.toggle(); }));
    make_language_row(world, panel, 92);
    controls.options_close = &engine::make_button(
        world, panel, "Close Button", UiLayout::at(anchor::bottom, {0, -4}, {40, 12}), "", palette::gold_button());
    show_said(*controls.options_close, "options.close");
    controls.options_close->shortcut = engine::ButtonShortcut::Close;
    make_progress_rows(world, panel, 108);  // after Close, so the confirmation covers it
    // Added once the rows exist, since it needs their sliders and labels. The wiring follows, as
    // the callbacks need the menu in turn.
    auto& menu = panel.add<OptionsMenu>();
    menu.musicSlider = music.slider;
    menu.effectsSlider = effects.slider;
    menu.musicSwitchText = label_of(*music.toggle);
    menu.effectsSwitchText = label_of(*effects.toggle);
    menu.vibrationSwitchText = label_of(*vibration.toggle);
    wire_row(music, menu, &OptionsMenu::ToggleMusic, &OptionsMenu::SetMusicVolume);
    wire_row(effects, menu, &OptionsMenu::ToggleEffects, &OptionsMenu::SetEffectsVolume);
    wire_row(vibration, menu, &OptionsMenu::ToggleVibration);
    // Hidden only after everything in it has been built and wired; from then on it is shown
    // through SceneOptions.
    panel.set_active(false);
    controls.options_panel = &panel;
    controls.options_menu = &menu;
}

}  // namespace

MenuControls make_menu_controls(engine::World& world, const Assets&, engine::ObjectHandle main_menu,
                                engine::ObjectHandle pause_menu, engine::ObjectHandle overlay) {
    MenuControls controls;
    // Created here because two places need the very same clip: the cover's controller, which fills
    // in its track and event, and SceneOptions below.
    auto to_clear = std::make_shared<engine::AnimationClip>("toTransparent", fade_seconds);
    controls.cover = &make_cover(world, to_clear);
    make_options(world, controls);

    auto& o = world.create("Menu Controller");
    auto& panels = o.add<PanelOptions>();
    // The menus and the overlay belong to the calling scene and are passed on as handles; only the
    // options panel is made here.
    panels.mainMenu = main_menu;
    panels.pauseMenu = pause_menu;
    panels.optionsMenu = controls.options_panel;
    panels.overlay = overlay;
    auto& scene_options = o.add<SceneOptions>();
    scene_options.blackscreenAnimator = controls.cover;
    scene_options.fadeToTransparentAnimationClip = to_clear;
    controls.scene_options = &scene_options;
    // Wired here and not in make_options, because SceneOptions does not exist until now.
    if (engine::Button* close = controls.options_close.get())
        close->on_click.add(on(scene_options, [](SceneOptions& s) { s.DisplayOptionsMenu(false); }));
    return controls;
}

// Call this with the result of make_menu_controls. It adds to the button's click listeners, so a
// second call on the same button would ask for the options twice per click; when the SceneOptions
// is gone it does nothing.
void open_options_on(engine::Button& button, const MenuControls& controls) {
    if (SceneOptions* s = controls.scene_options.get())
        button.on_click.add(on(*s, [](SceneOptions& so) { so.DisplayOptionsMenu(true); }));
}

}  // namespace game
