#include "scenes/game/HudRig.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/services/AudioService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "play/Gamemanager.h"
#include "presentation/IconBeforeText.h"
#include "presentation/PanelFadeIn.h"
#include "presentation/ShownText.h"
#include "progress/CompletionCountIn.h"
#include "puzzle/LostCause.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"
#include "scenes/game/Controllers.h"

namespace game {
namespace {

using engine::Color;
using engine::UiLayout;
namespace anchor = engine::ui_anchor;

using palette::gold;
using palette::gold_button;

// Panels are 92 pixels wide: they fit the narrowest screen the game
// supports (9:16, 101 art pixels across) with a margin.
constexpr float panel_width = 92;
constexpr float line_width = 88;  // a text line inside a panel
// Two lines of the pixel font: a text that does not fit one wraps to these.
constexpr float two_lines = 19;
constexpr float four_lines = 38;

// The level-complete panel waits this long (real time) before it comes in:
// the last combo's count is seen ticking up first.
constexpr double last_combo_seconds = 0.5;

engine::GameObject& make_panel(engine::World& world, engine::GameObject& parent, const char* name, const char* title,
                               float height = 84) {
    auto& panel =
        engine::make_panel(world, parent, name, UiLayout::centred({panel_width, height}), palette::panel).game_object();
    show_said(engine::make_text(world, panel, "Title", UiLayout::at(anchor::top, {0, 6}, {line_width, 10}), "", gold),
              title);
    add_fade_in(panel);
    panel.set_active(false);
    return panel;
}

engine::UiText& make_wrapped_text(engine::World& world, engine::GameObject& parent, const char* name,
                                  const UiLayout& layout) {
    auto& t = engine::make_text(world, parent, name, layout, "", Color::white());
    t.wrap = true;
    return t;
}

// Back to the level selection: the small button at a panel's lower left.
engine::Button& make_back_button(engine::World& world, engine::GameObject& panel) {
    return engine::make_button(world, panel, "Levels Button", UiLayout::at(anchor::bottom_left, {3, -6}, {12, 14}), "<",
                               gold_button());
}

engine::Button& make_gold_button(engine::World& world, engine::GameObject& parent, const char* name,
                                 const UiLayout& layout, const char* label) {
    auto& button = engine::make_button(world, parent, name, layout, "", gold_button());
    show_said(button, label);
    return button;
}

void make_hearts(engine::World& world, const Assets& assets, engine::GameObject& root, GameParts& parts) {
    // Hearts left, top left, one under the other (clear of lane 1 on the
    // narrowest screen); crossed-out hearts in levels that allow none.
    for (int i = 0; i < 2; ++i) {
        auto& heart = engine::make_image(world, root, "Heart" + std::to_string(i + 1),
                                         UiLayout::at(anchor::top_left, {2, static_cast<float>(2 + i * 9)}, {7, 7}),
                                         assets.sprite("heart"));
        heart.game_object().add<engine::Animator>(controllers::heart());
        parts.hearts.emplace_back(&heart);
    }
    for (int i = 0; i < 2; ++i) {
        auto& cross = engine::make_image(world, root, "Cross" + std::to_string(i + 1),
                                         UiLayout::at(anchor::top_left, {2, static_cast<float>(2 + i * 9)}, {7, 7}),
                                         assets.sprite("heart_cross"));
        cross.game_object().set_active(false);
        (i == 0 ? parts.cross1 : parts.cross2) = &cross;
    }
}

// Level complete: stars, the level's number, go on or play it again.
void make_level_complete_panel(engine::World& world, const Assets& assets, engine::GameObject& root, GameParts& parts) {
    // Taller than the others: the score rows (ScoreRig) go under the coins.
    auto& done = make_panel(world, root, "LevelCompletePanel", "complete.title", 104);
    parts.level_complete_panel = &done;
    done.get<PanelFadeIn>()->hold_seconds = last_combo_seconds;
    auto& stars = engine::make_ui_object(world, done, "Stars", UiLayout::at(anchor::top, {0, 20}, {33, 11}));
    parts.star_group = &stars;
    auto& star_row = engine::make_ui_object(world, stars, "StarTransform", UiLayout::fill());
    parts.star_transform = &star_row;
    for (int i = 0; i < 3; ++i) {
        auto& star = engine::make_image(world, star_row, "Star" + std::to_string(i + 1),
                                        UiLayout::at(anchor::left, {static_cast<float>(2 + i * 11), 0}, {9, 9}),
                                        assets.sprite("star"))
                         .game_object();
        star.set_active(false);
    }
    show_said(engine::make_text(world, done, "Level Label", UiLayout::at(anchor::top, {-8, 36}, {40, 10}), "",
                                Color::white()),
              "complete.level");
    parts.completed_level_text =
        &engine::make_text(world, done, "CompletedLevelText", UiLayout::at(anchor::top, {18, 36}, {20, 10}), "", gold);
    show_said(engine::make_text(world, done, "Coins Label", UiLayout::at(anchor::top, {-8, 48}, {40, 10}), "",
                                Color::white()),
              "complete.coins");
    parts.coins_paid_text =
        &engine::make_text(world, done, "CoinText", UiLayout::at(anchor::top, {18, 48}, {24, 10}), "", gold);
    // The coin before the coins paid, however many digits they count up to.
    auto& coin = engine::make_image(world, done, "Coin Icon", UiLayout::at(anchor::top, {8, 49}, {7, 7}),
                                    assets.sprite("coin_icon"));
    coin.raycast_target = false;
    auto& beside = coin.game_object().add<IconBeforeText>();
    beside.text = parts.coins_paid_text;
    auto& count_in = done.add<CompletionCountIn>();
    count_in.hold_seconds = last_combo_seconds;
    count_in.stars = &star_row;
    count_in.coins_text = parts.coins_paid_text;
    if (auto* audio = world.services().audio)
        for (const char* clip : {"star_1", "star_2", "star_3"}) count_in.star_clips.push_back(audio->load_clip(clip));
    parts.completion_count_in = &count_in;
    // Along the bottom: back to the levels, on, again.
    parts.complete_levels_button = &make_back_button(world, done);
    parts.next_button = &make_gold_button(world, done, "Next Button", UiLayout::at(anchor::bottom, {-10, -6}, {34, 14}),
                                          "complete.next");
    parts.next_button->preferred_focus = true;  // keys and pads go on from here
    parts.complete_retry_button = &make_gold_button(world, done, "Retry Button",
                                                    UiLayout::at(anchor::bottom, {26, -6}, {34, 14}), "button.retry");
}

// Game over: why the level was lost, try it again, or skip it once that is
// offered. The reason may take four lines, the offer's price two.
void make_game_over_panel(engine::World& world, engine::GameObject& root, GameParts& parts) {
    auto& lost = make_panel(world, root, "GameOverPanel", "lost.title", 126);
    parts.game_over_panel = &lost;
    parts.loss_text =
        &make_wrapped_text(world, lost, "Hint", UiLayout::at(anchor::top, {0, 19}, {line_width, four_lines}));
    show_said(*parts.loss_text, loss_hint(Gamemanager::LossReason::None));
    parts.game_over_levels_button = &make_back_button(world, lost);
    parts.game_over_retry_button =
        &make_gold_button(world, lost, "Retry Button", UiLayout::at(anchor::bottom, {7, -6}, {56, 14}), "button.retry");
    parts.game_over_retry_button->preferred_focus = true;
    // The skip offer, shown after enough failed attempts.
    auto& offer =
        engine::make_ui_object(world, lost, "SkipLevel", UiLayout::at(anchor::top, {0, 60}, {line_width, 36}));
    parts.skip_offer = &offer;
    parts.skip_text =
        &make_wrapped_text(world, offer, "Skip Price", UiLayout::at(anchor::top, {0, 0}, {line_width, two_lines}));
    parts.skip_button =
        &make_gold_button(world, offer, "Skip Button", UiLayout::at(anchor::bottom, {0, 0}, {56, 14}), "lost.skip");
    offer.set_active(false);
}

// Paused: go on, or start the level over once time runs again.
void make_pause_panel(engine::World& world, engine::GameObject& root, GameParts& parts) {
    auto& paused = make_panel(world, root, "PausePanel", "pause.title");
    parts.pause_panel = &paused;
    parts.resume_button =
        &make_gold_button(world, paused, "Resume Button", UiLayout::at(anchor::top, {0, 28}, {56, 14}), "pause.resume");
    parts.resume_button->shortcut = engine::ButtonShortcut::Pause;  // Escape resumes
    parts.resume_button->preferred_focus = true;
    parts.pause_retry_button =
        &make_gold_button(world, paused, "Retry Button", UiLayout::at(anchor::top, {0, 48}, {56, 14}), "button.retry");
}

}  // namespace

SaidText loss_hint(Gamemanager::LossReason why, bool level_has_hearts, int combo) {
    switch (why) {
        case Gamemanager::LossReason::EndLine:
            return {"loss.end_line", {}};
        case Gamemanager::LossReason::OutOfHearts:
            return {level_has_hearts ? "loss.out_of_hearts" : "loss.one_mistake", {}};
        case Gamemanager::LossReason::NoTargets:
            return {"loss.no_targets", {}};
        case Gamemanager::LossReason::ComboOutOfReach: {
            static constexpr const char* keys[] = {"loss.out_of_reach.red", "loss.out_of_reach.green",
                                                   "loss.out_of_reach.blue"};
            return {combo >= 1 && combo <= 3 ? keys[combo - 1] : "loss.out_of_reach.any", {}};
        }
        case Gamemanager::LossReason::None:
            break;
    }
    return {"loss.unknown", {}};
}

SaidText level_label(int level_index) {
    return {"hud.level", {{"level", std::to_string(level_index + 1)}}};
}

void HudRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    auto& cover_canvas = engine::make_canvas(world, "Transition Canvas", 5);
    auto& cover = engine::make_panel(world, cover_canvas.game_object(), "Cover", UiLayout::fill(), Color{0, 0, 0, 0});
    // The cover fills the screen even while fully transparent. As a raycast target it would catch
    // the taps meant for the game and the buttons.
    cover.raycast_target = false;
    parts.transition = &cover.game_object().add<engine::Animator>(controllers::transition());

    auto& root = engine::make_canvas(world, "HUD Canvas", 10).game_object();
    // Recorded so that other rigs can add their own parts to this canvas.
    parts.hud_root = &root;
    engine::ButtonLook pause_look;
    pause_look.background = palette::pause_button;
    pause_look.picture = assets.sprite("pause_icon");
    parts.pause_button = &engine::make_button(world, root, "Pause Button",
                                              UiLayout::at(anchor::top_right, {-2, 2}, {11, 11}), "", pause_look);
    // The resume button has the same shortcut, but sits on a panel that starts hidden.
    parts.pause_button->shortcut = engine::ButtonShortcut::Pause;
    make_hearts(world, assets, root, parts);
    // The level in play, between the hearts and the pause button.
    parts.level_number_text =
        &engine::make_text(world, root, "Level Number", UiLayout::at(anchor::top, {0, 2}, {44, 9}), "", Color::white());
    make_level_complete_panel(world, assets, root, parts);
    make_game_over_panel(world, root, parts);
    make_pause_panel(world, root, parts);
}

void HudRig::wire(GameParts& parts) const {
    Gamemanager* gm = parts.gm.get();
    if (!engine::expect(gm, *parts.log, "the game scene has no Gamemanager")) return;
    const float cover = controllers::retry_cover_time;  // the retry waits until the cover is closed
    auto click = [](const engine::Ref<engine::Button>& button, engine::EventHook::Action action) {
        if (engine::Button* b = button.get()) b->on_click.add(std::move(action));
    };
    if (CompletionCountIn* count_in = parts.completion_count_in.get()) count_in->CM = parts.cm;
    click(parts.pause_button, on(*gm, [](Gamemanager& g) { g.OnClickPause(); }));
    click(parts.next_button, on(*gm, [](Gamemanager& g) {
              g.SetisRetrying(false);  // the player moves on
              g.UnsetLevelComplete();
          }));
    click(parts.complete_retry_button, on(*gm, [cover](Gamemanager& g) { g.OnClickRETRYButton_ui(cover); }));
    click(parts.game_over_retry_button, on(*gm, [cover](Gamemanager& g) { g.OnClickRETRYButton_ui(cover); }));
    click(parts.resume_button, on(*gm, [](Gamemanager& g) { g.OnClickUNPause(); }));
    click(parts.pause_retry_button, on(*gm, [cover](Gamemanager& g) {
              g.OnClickUNPause();
              g.OnClickRETRYButton_ui(cover);
          }));
}

}  // namespace game
