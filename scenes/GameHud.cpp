/*
 * Builds the game scene's transition cover, HUD and end panels in code and returns pointers to the
 * parts that are driven from outside. Buttons whose action is known here call the Gamemanager
 * directly, while the levels and skip buttons come back without a click action for the caller to
 * add. The panels are made hidden under the HUD canvas, and the cover has a canvas of its own. Two
 * animator controllers hold the fades of the cover and the hearts and wait for triggers by name.
 */
#include "scenes/GameHud.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "play/Gamemanager.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"

namespace game {
namespace {

using engine::Color;
using engine::UiLayout;
namespace anchor = engine::ui_anchor;

using palette::gold;
using palette::gold_button;
constexpr Color panel_colour = palette::panel;
// Serves both as a key time in the InOut clip and as the delay given to the retry, so the two stay
// in step. It has to stay below 0.4, the clip's next key.
constexpr float retry_cover_time = 0.3f;  // the retry waits until the cover is closed

// The alpha of a UI image, driven by a clip.
engine::FloatTrack image_alpha(const char* property, std::vector<engine::Keyframe<float>> keys) {
    engine::FloatTrack t;
    t.property = property;
    t.keys = std::move(keys);
    // The track is handed the object on each call and holds no image itself, so a clip is not tied
    // to one icon. An object without a UiImage reads as 0 and ignores writes.
    t.get = [](const engine::GameObject& o) {
        return o.get<engine::UiImage>() ? o.get<engine::UiImage>()->color.a : 0;
    };
    t.set = [](engine::GameObject& o, float a) {
        if (auto* image = o.get<engine::UiImage>()) image->color.a = a;
    };
    return t;
}

engine::FloatTrack cover_alpha(std::vector<engine::Keyframe<float>> keys) {
    return image_alpha("cover alpha", std::move(keys));
}

// "SceneTin" dims the field behind a panel, "SceneTout" clears it again and
// "SceneTin_out" closes the cover completely and opens it (a retry).
std::shared_ptr<const engine::AnimatorController> transition_controller() {
    auto clear = std::make_shared<engine::AnimationClip>("Clear", 0.1f, true);
    clear->add(cover_alpha({{0, 0}}));
    auto in = std::make_shared<engine::AnimationClip>("In", 0.3f, false);
    // Stops at 0.6 and not at 1, so the field stays visible behind the panel.
    in->add(cover_alpha({{0, 0}, {0.3f, 0.6f}}));
    auto out = std::make_shared<engine::AnimationClip>("Out", 0.3f, false);
    // Starts at the 0.6 where the In clip ends; with another value the cover would jump as a panel
    // closes.
    out->add(cover_alpha({{0, 0.6f}, {0.3f, 0}}));
    auto in_out = std::make_shared<engine::AnimationClip>("InOut", 0.7f, false);
    // Closes by 0.3 s, stays black until 0.4 s and is open again at 0.7 s. The retry is due at 0.3
    // s, so it begins behind a black cover.
    in_out->add(cover_alpha({{0, 0}, {retry_cover_time, 1}, {0.4f, 1}, {0.7f, 0}}));
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Clear", clear);
    c->add_state("In", in);
    c->add_state("Out", out);
    c->add_state("InOut", in_out);
    c->add_any_state_transition("In").on_trigger("SceneTin");
    c->add_any_state_transition("Out").on_trigger("SceneTout");
    c->add_any_state_transition("InOut").on_trigger("SceneTin_out");
    // Out and InOut return to Clear by themselves. In has no such exit, so the field stays dimmed
    // until the next trigger.
    c->add_transition("Out", "Clear").at_end();
    c->add_transition("InOut", "Clear").at_end();
    return c;
}

// A heart icon fades when it is lost ("Hurt"); a level load puts it back.
std::shared_ptr<const engine::AnimatorController> heart_controller() {
    auto full = std::make_shared<engine::AnimationClip>("Full", 0.1f, true);
    full->add(image_alpha("heart alpha", {{0, 1}}));
    auto hurt = std::make_shared<engine::AnimationClip>("Hurt", 0.5f, false);
    // A blink: down to 0.2, back to full at 0.2 s, then down again to end at 0.2, which leaves a
    // faint icon in the lost heart's place.
    hurt->add(image_alpha("heart alpha", {{0, 1}, {0.1f, 0.2f}, {0.2f, 1}, {0.5f, 0.2f}}));
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Full", full);
    c->add_state("Hurt", hurt);
    // No transition leads back to Full, so the icon stays faint until the animator is reset from
    // outside this controller.
    c->add_any_state_transition("Hurt").on_trigger("Hurt");
    return c;
}

// The common frame of the level-complete, game-over and pause panels. It comes back inactive and
// the callers add their children while it is hidden, so showing a finished panel takes a single
// set_active on its root.
engine::GameObject& make_panel(engine::World& world, engine::GameObject& parent, const char* name, const char* title) {
    auto& panel = engine::make_panel(world, parent, name, UiLayout::centred({92, 84}), panel_colour).game_object();
    engine::make_text(world, panel, "Title", UiLayout::at(anchor::top, {0, 6}, {88, 10}), title, gold);
    panel.set_active(false);
    return panel;
}

}  // namespace

// The pointers in the result do not own anything: the objects belong to the world, so use them to
// wire this scene and do not keep them beyond it.
GameHud make_game_hud(engine::World& world, const Assets& assets, Gamemanager& gm) {
    GameHud hud;

    // Layer 5 lies over the field but under the HUD on layer 10, so dimming the field leaves the
    // panels in front of it bright.
    auto& cover_canvas = engine::make_canvas(world, "Transition Canvas", 5);
    auto& cover = engine::make_panel(world, cover_canvas.game_object(), "Cover", UiLayout::fill(), Color{0, 0, 0, 0});
    // The cover fills the screen, so as a raycast target it could catch presses even while it is
    // fully clear.
    cover.raycast_target = false;
    hud.overlay = &cover.game_object();
    // The animator sits on the image's own object because the alpha tracks look for a UiImage on
    // the object they are given.
    hud.transition = &hud.overlay->add<engine::Animator>(transition_controller());

    auto& canvas = engine::make_canvas(world, "HUD Canvas", 10);
    auto& root = canvas.game_object();
    hud.hud_root = &root;
    engine::ButtonLook pause_look;
    pause_look.background = Color{0.23f, 0.25f, 0.4f, 1};
    pause_look.picture = assets.sprite("pause_icon");
    engine::make_button(world, root, "Pause Button", UiLayout::at(anchor::top_right, {-2, 2}, {11, 11}), "", pause_look,
                        on(gm, [](Gamemanager& g) { g.OnClickPause(); }));

    // Hearts left, top left; crossed-out hearts in levels that allow none.
    for (int i = 0; i < 2; ++i) {
        // Heart i stands at x = 2 + 9i, so at 2 and 11; the icons are 7 wide, which leaves a gap
        // of 2.
        auto& heart = engine::make_image(world, root, "Heart" + std::to_string(i + 1),
                                         UiLayout::at(anchor::top_left, {static_cast<float>(2 + i * 9), 2}, {7, 7}),
                                         assets.sprite("heart"));
        // Each heart gets its own animator, so a trigger on one leaves the other as it is.
        heart.game_object().add<engine::Animator>(heart_controller());
        hud.hearts.push_back(&heart);
    }
    for (int i = 0; i < 2; ++i) {
        // Cross i has the place and size of heart i, so showing it takes over that spot without
        // moving the row.
        auto& cross = engine::make_image(world, root, "Cross" + std::to_string(i + 1),
                                         UiLayout::at(anchor::top_left, {static_cast<float>(2 + i * 9), 2}, {7, 7}),
                                         assets.sprite("heart_cross"));
        cross.game_object().set_active(false);
        (i == 0 ? hud.cross1 : hud.cross2) = &cross;
    }

    // Level complete: stars, the level's number, go on or play it again.
    auto& done = make_panel(world, root, "LevelCompletePanel", "Level Complete!");
    hud.level_complete_panel = &done;
    auto& stars = engine::make_ui_object(world, done, "Stars", UiLayout::at(anchor::top, {0, 20}, {33, 11}));
    hud.star_group = &stars;
    // This row holds nothing but the stars, so a child's index is also its star number. Another
    // child placed before them would shift the count.
    auto& star_row = engine::make_ui_object(world, stars, "StarTransform", UiLayout::fill());
    hud.star_transform = &star_row;
    for (int i = 0; i < 3; ++i) {
        // The stars start at x = 2, 13 and 24, and the last one ends at 24 + 9 = 33, exactly the
        // width of the group.
        auto& star = engine::make_image(world, star_row, "Star" + std::to_string(i + 1),
                                        UiLayout::at(anchor::left, {static_cast<float>(2 + i * 11), 0}, {9, 9}),
                                        assets.sprite("star"))
                         .game_object();
        star.set_active(false);
    }
    engine::make_text(world, done, "Level Label", UiLayout::at(anchor::top, {-8, 36}, {40, 10}), "Level",
                      Color::white());
    hud.completed_level_text =
        &engine::make_text(world, done, "CompletedLevelText", UiLayout::at(anchor::top, {18, 36}, {20, 10}), "", gold);
    engine::make_text(world, done, "Coins Label", UiLayout::at(anchor::top, {-8, 48}, {40, 10}), "Coins",
                      Color::white());
    hud.coins_paid_text =
        &engine::make_text(world, done, "CoinText", UiLayout::at(anchor::top, {18, 48}, {24, 10}), "", gold);
    // The y of -11 with a height of 9 puts the button above the panel's top edge, with a gap of 2.
    hud.complete_levels_button = &engine::make_button(
        world, done, "Levels Button", UiLayout::at(anchor::top_left, {0, -11}, {11, 9}), "<", gold_button());
    engine::make_button(world, done, "Next Button", UiLayout::at(anchor::bottom, {-22, -6}, {40, 14}), "Next",
                        gold_button(), on(gm, [](Gamemanager& g) {
                            // Cleared first, so the flag is already false when UnsetLevelComplete
                            // runs.
                            g.SetisRetrying(false);  // the player moves on
                            g.UnsetLevelComplete();
                        }));
    engine::make_button(world, done, "Retry Button", UiLayout::at(anchor::bottom, {22, -6}, {40, 14}), "Retry",
                        gold_button(), on(gm, [](Gamemanager& g) { g.OnClickRETRYButton_ui(retry_cover_time); }));

    // Game over: try the level again.
    auto& lost = make_panel(world, root, "GameOverPanel", "Level Failed");
    hud.game_over_panel = &lost;
    engine::make_text(world, lost, "Hint", UiLayout::at(anchor::top, {0, 20}, {88, 10}), "Out of luck!",
                      Color::white());
    hud.game_over_levels_button = &engine::make_button(
        world, lost, "Levels Button", UiLayout::at(anchor::top_left, {0, -11}, {11, 9}), "<", gold_button());
    engine::make_button(world, lost, "Retry Button", UiLayout::at(anchor::bottom, {0, -8}, {56, 14}), "Retry",
                        gold_button(), on(gm, [](Gamemanager& g) { g.OnClickRETRYButton_ui(retry_cover_time); }));
    // The skip offer, shown after enough failed attempts.
    auto& offer = engine::make_ui_object(world, lost, "SkipLevel", UiLayout::at(anchor::top, {0, 32}, {88, 28}));
    hud.skip_offer = &offer;
    hud.skip_text =
        &engine::make_text(world, offer, "Skip Price", UiLayout::at(anchor::top, {0, 0}, {88, 10}), "", Color::white());
    hud.skip_button = &engine::make_button(world, offer, "Skip Button", UiLayout::at(anchor::bottom, {0, 0}, {56, 14}),
                                           "Skip", gold_button());
    // Hidden separately from its panel, so a game over can be shown with or without the offer.
    offer.set_active(false);

    // Paused: go on, or start the level over once time runs again.
    auto& paused = make_panel(world, root, "PausePanel", "Paused");
    hud.pause_panel = &paused;
    engine::make_button(world, paused, "Resume Button", UiLayout::at(anchor::top, {0, 28}, {56, 14}), "Resume",
                        gold_button(), on(gm, [](Gamemanager& g) { g.OnClickUNPause(); }));
    engine::make_button(world, paused, "Retry Button", UiLayout::at(anchor::top, {0, 48}, {56, 14}), "Retry",
                        gold_button(), on(gm, [](Gamemanager& g) {
                            g.OnClickUNPause();
                            g.OnClickRETRYButton_ui(retry_cover_time);
                        }));
    return hud;
}

}  // namespace game
