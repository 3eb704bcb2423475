/*
 * Builds the menu's decoration as three independent pieces: a scrolling sky, a character with a
 * hopping bottle, and a blinking arrow. Each helper adds the behaviour that drives its piece to
 * one shared MenuRest, which decides when the show plays. Control runs through clip events: the
 * bottle's loop raises "Thrown", whose handler reaches the character through BottleJumo, and the
 * arrow's loop raises "On" and "Off". The arrow needs the menu canvas, so the menu root must be
 * set before this build runs.
 */
#include "scenes/menu/MenuShowRig.h"

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "presentation/BottleJumo.h"
#include "presentation/DisablebyAnimation.h"
#include "presentation/Scrolling.h"
#include "scenes/Palette.h"
#include "scenes/menu/MenuRest.h"

namespace game {
namespace {

using engine::AnimationClip;
using engine::UiLayout;
namespace anchor = engine::ui_anchor;

// Behind the menu canvas, across the top: the sky, a screen wide and
// scrolling slowly with unscaled time.
void make_sky(engine::World& world, const Assets& assets, MenuRest& rest) {
    auto& canvas = engine::make_canvas(world, "Sky Canvas", -1);
    auto& sky = engine::make_image(world, canvas.game_object(), "Sky", UiLayout::at(anchor::top, {0, 0}, {320, 20}),
                                   assets.sprite("menu_sky"));
    sky.raycast_target = false;
    auto& scrolling = sky.game_object().add<Scrolling>();
    scrolling.scrollspeed = 0.01f;
    rest.show.emplace_back(&scrolling);
}

// The character stands and throws on "ThrowParent"; the bottle above its
// hand hops on a loop and hands the throw up as it leaves the hand.
void make_tossing_lad(engine::World& world, const Assets& assets, const MenuShowRig& show, MenuRest& rest) {
    // Unlike the idle clip this one does not loop, so it has an end for the way back to "Idle" to
    // wait on. At 0.3 s against the bottle's 1.2 s hop, the character stands again about 0.9 s
    // before the next throw.
    auto throw_clip = std::make_shared<AnimationClip>("Throw", 0.3f);
    throw_clip->add(engine::SpriteTrack{"", {{0, assets.sprite(show.throw_sprite)}}});
    auto idle = std::make_shared<AnimationClip>("Idle", 0.1f, true);
    idle->add(engine::SpriteTrack{"", {{0, assets.sprite(show.idle_sprite)}}});
    auto lad_moves = std::make_shared<engine::AnimatorController>();
    lad_moves->add_state("Idle", idle);
    lad_moves->add_state("Throw", throw_clip);
    lad_moves->add_transition("Idle", "Throw").on_trigger("ThrowParent");
    lad_moves->add_transition("Throw", "Idle").at_end();

    auto& lad = world.create("Menu Lad");
    lad.set_local_position({1.1f, -0.6f, 0});
    lad.add<engine::SpriteRenderer>(assets.sprite(show.idle_sprite), 10);
    auto& lad_animator = lad.add<engine::Animator>(lad_moves);

    auto hop = std::make_shared<AnimationClip>("Hop", 1.2f, true);
    // The keys are 0.15 s apart and mirror around the top at 0.6 s. The rises shrink on the way up
    // (0.45, 0.3, 0.18, 0.07), so the bottle slows as a thrown thing does. The first and last keys
    // match, which keeps the loop from jumping.
    hop->add(engine::OffsetTrack{"",
                                 {{0, {0, 0}},
                                  {0.15f, {0, 0.45f}},
                                  {0.3f, {0, 0.75f}},
                                  {0.45f, {0, 0.93f}},
                                  {0.6f, {0, 1}},
                                  {0.75f, {0, 0.93f}},
                                  {0.9f, {0, 0.75f}},
                                  {1.05f, {0, 0.45f}},
                                  {1.2f, {0, 0}}}});
    // Time 0 is the bottom of the hop, so each loop raises the throw just as the bottle starts to
    // rise.
    hop->add_event(0, "Thrown");
    auto hopping = std::make_shared<engine::AnimatorController>();
    hopping->add_state("Hop", hop);
    auto& bottle = world.create("Menu Bottle");
    bottle.set_local_position({1.25f, -0.3f, 0});
    bottle.add<engine::SpriteRenderer>(assets.sprite("bottle_red"), 11);
    auto& bottle_animator = bottle.add<engine::Animator>(hopping);
    // The character's own animator stays out of the list: it leaves "Idle" only on a trigger.
    rest.show.emplace_back(&bottle_animator);
    auto& jump = bottle.add<BottleJumo>();
    // Despite the field's name, this is the character's animator, not the bottle's.
    jump.bottleAnimcontroller = &lad_animator;
    engine::Ref<BottleJumo> ref = &jump;
    bottle_animator.on_event("Thrown", [ref] {
        if (ref) ref->BottlejumpAnimtrigger();
    });
}

// An arrow beside Play that the hint's animation switches on and off.
void make_play_hint(engine::World& world, MenuParts& parts, MenuRest& rest) {
    engine::GameObject* root = parts.menu_root.get();
    if (!root) return;
    auto blink = std::make_shared<AnimationClip>("Blink", 1.0f, true);
    // The arrow is on for the first 0.6 s of each second and off for the other 0.4 s.
    blink->add_event(0, "On");
    blink->add_event(0.6f, "Off");
    auto blinking = std::make_shared<engine::AnimatorController>();
    blinking->add_state("Blink", blink);
    // The place is fixed by hand against the Play button's layout in MainMenuRig, so moving that
    // button means moving this too.
    auto& hint = engine::make_ui_object(world, *root, "Play Hint", UiLayout::at(anchor::bottom, {-31, -43}, {8, 10}));
    auto& animator = hint.add<engine::Animator>(blinking);
    rest.show.emplace_back(&animator);
    auto& arrow = engine::make_text(world, hint, "Arrow", UiLayout::fill(), ">", palette::gold);
    arrow.raycast_target = false;
    // The toggle sits on the arrow, a child of the object with the animator. Switching the arrow
    // off therefore leaves the animator active to raise the next "On".
    auto& toggle = arrow.game_object().add<DisablebyAnimation>();
    engine::Ref<DisablebyAnimation> ref = &toggle;
    animator.on_event("On", [ref] {
        if (ref) ref->EnableAttachedGameobject();
    });
    animator.on_event("Off", [ref] {
        if (ref) ref->DisableAttachedGameobject();
    });
}

}  // namespace

void MenuShowRig::build(engine::World& world, const Assets& assets, MenuParts& parts) const {
    auto& rest = world.create("Menu Rest").add<MenuRest>();
    make_sky(world, assets, rest);
    make_tossing_lad(world, assets, *this, rest);
    make_play_hint(world, parts, rest);
}

}  // namespace game
