/*
 * Builds the combo puzzle's objects: the slot column, the puzzle with the templates it holds, the
 * combo counters and the end lines. The helpers at the top put animation controllers together in
 * code, and the make functions attach them to objects whose names the tracks address. make_puzzle
 * runs first, then fit_puzzle completes its result with pictures, one of them from the shooter.
 * Triggers, flags and clip events are plain strings, so a name changed here must also change where
 * it is raised or received.
 */
#include "scenes/PuzzleRig.h"

#include <memory>

#include "levels/LevelGeometry.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "platform/services/AudioService.h"
#include "platform/services/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "play/Death.h"
#include "play/PreEndline.h"
#include "puzzle/Disable.h"
#include "puzzle/MiniPuzzle.h"
#include "scenes/FieldLayout.h"
#include "scenes/Palette.h"
#include "shooter/PlayerController.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using Clip = engine::AnimationClip;
using Controller = engine::AnimatorController;

using palette::gold;

std::shared_ptr<Clip> clip(const char* name, float length, bool loop = false) {
    return std::make_shared<Clip>(name, length, loop);
}

// Flashes the three slot frames: gold for a match, red for a mismatch.
std::shared_ptr<const Controller> slots_controller() {
    // Rest has no tracks of its own, so it is the last key of each flash that brings the frames
    // back to white.
    auto rest = clip("Rest", 0.1f, true);
    auto flash = [](const char* name, Color c) {
        auto f = clip(name, 0.3f);
        // The tracks find their targets by name: these must stay the names make_puzzle gives the
        // children of the animated object.
        for (const char* slot : {"Slot0", "Slot1", "Slot2"})
            f->add(engine::TintTrack{slot, {{0, c}, {0.3f, Color::white()}}});
        return f;
    };
    auto c = std::make_shared<Controller>();
    c->add_state("Rest", rest);
    c->add_state("Match", flash("Match", gold));
    c->add_state("Mismatch", flash("Mismatch", Color{1, 0.3f, 0.3f, 1}));
    // to_self lets a second match within the 0.3 seconds start the flash again from full colour
    // instead of being swallowed by the one still playing.
    c->add_any_state_transition("Match").on_trigger("Match").to_self();
    c->add_any_state_transition("Mismatch").on_trigger("Mismatch").to_self();
    c->add_transition("Match", "Rest").at_end();
    c->add_transition("Mismatch", "Rest").at_end();
    return c;
}

// The pipe pours for half a second; the end of the pour updates the combo
// counter and then checks whether the level is complete.
std::shared_ptr<const Controller> pipe_controller() {
    auto hidden = clip("Hidden", 0.1f, true);
    auto pour = clip("Pour", 0.5f);
    // The straight piece drops in from 0.25 above its place, reaches it at 0.25 s and sinks
    // another 0.1 by the end.
    pour->add(engine::OffsetTrack{"Straight", {{0, {0, 0.25f}}, {0.25f, {0, 0}}, {0.5f, {0, -0.1f}}}});
    // Both events sit on the clip's last moment, the counter's first and the deactivation second.
    // The spelling of each name has to equal the receiver's letter for letter.
    pour->add_event(0.5f, "UpdateText_LevelCompelete");
    pour->add_event(0.5f, "deActive");
    auto c = std::make_shared<Controller>();
    c->add_state("Hidden", hidden);
    c->add_state("Pour", pour);
    c->add_any_state_transition("Pour").on_trigger("ComboPipe").to_self();
    c->add_transition("Pour", "Hidden").at_end();
    return c;
}

// The recipe keeps its own copies of the two sprites, so it can run long after this call without
// reaching back to `assets`. Each pipe made from it gets a newly built controller.
engine::Template pipe_template(const Assets& assets) {
    engine::Sprite bent = assets.sprite("pipe_bent");
    engine::Sprite straight = assets.sprite("pipe_straight");
    return {"Combo Pipe", [bent, straight](engine::GameObject& root) {
                auto& w = root.world();
                auto& b = w.create("Bent", &root);
                b.set_local_position({0, 2.55f, 0});
                b.add<engine::SpriteRenderer>(bent, 6);
                // "Straight" is the child the pour clip's offset track moves; the bent piece stays
                // where it is put.
                auto& s = w.create("Straight", &root);
                s.set_local_position({0, 2.3f, 0});
                s.set_local_scale({1, 2});
                s.add<engine::SpriteRenderer>(straight, 6);
                root.add<engine::Animator>(pipe_controller());
                root.add<Disable>();
            }};
}

// Sixteen red particles that darken as they fade. The end colour's alpha is 0, so they thin out
// rather than vanish at once.
engine::Template mismatch_effect() {
    return {"Mismatch Effect", [](engine::GameObject& root) {
                engine::ParticleSettings s;
                s.count = 16;
                s.speed_min = 0.6f;
                s.speed_max = 1.8f;
                s.start_color = Color{1, 0.35f, 0.35f, 1};
                s.end_color = Color{0.6f, 0.1f, 0.1f, 0};
                root.add<engine::ParticleSystem>(s, 20);
            }};
}

// A combo counter pops when it counts and turns gold when its combo is done.
std::shared_ptr<const Controller> combo_text_controller() {
    // Both accessors use the UiText without a check, so this controller belongs on an object that
    // has one. make_combo_bar adds it to the text's own object.
    engine::ColorTrack colour;
    colour.property = "text colour";
    colour.get = [](const engine::GameObject& o) { return o.get<engine::UiText>()->color; };
    colour.set = [](engine::GameObject& o, Color c) { o.get<engine::UiText>()->color = c; };
    auto rest = clip("Rest", 0.1f, true);
    auto pop = clip("Pop", 0.3f);
    pop->add(engine::ScaleTrack{"", {{0, {1, 1}}, {0.1f, {1.4f, 1.4f}}, {0.3f, {1, 1}}}});
    auto done = clip("Done", 0.3f);
    colour.keys = {{0, Color::white()}, {0.3f, gold}};
    done->add(colour);
    auto c = std::make_shared<Controller>();
    c->add_state("Rest", rest);
    c->add_state("Pop", pop);
    c->add_state("Done", done);
    c->add_any_state_transition("Pop").on_trigger("Combo_text_anim").to_self();
    // Done has no timed way out, so a finished counter stays gold. A later Combo_text_anim can
    // still take it to Pop, since that transition starts from any state.
    c->add_any_state_transition("Done").on_trigger("ComboCountComplete");
    c->add_transition("Pop", "Rest").at_end();
    return c;
}

// The tint of a sprite or of a tiled sprite.
engine::ColorTrack tint(std::vector<engine::Keyframe<Color>> keys) {
    // The accessors look for either renderer, so the same clips serve the warning, a plain sprite,
    // and the end line, a tiled one. On an object with neither, reading gives white and writing
    // does nothing.
    engine::ColorTrack t;
    t.property = "tint";
    t.keys = std::move(keys);
    t.get = [](const engine::GameObject& o) {
        if (auto* s = o.get<engine::SpriteRenderer>()) return s->color;
        if (auto* s = o.get<engine::TiledSpriteRenderer>()) return s->color;
        return Color::white();
    };
    t.set = [](engine::GameObject& o, Color c) {
        if (auto* s = o.get<engine::SpriteRenderer>()) s->color = c;
        if (auto* s = o.get<engine::TiledSpriteRenderer>()) s->color = c;
    };
    return t;
}

// A warning that blinks while "IsNearEndline" is set.
std::shared_ptr<Controller> warning_controller() {
    auto calm = clip("Calm", 0.1f, true);
    // The single white key matters when Blink is left halfway: at 0.25 s the sprite is at 0.3
    // alpha, and without this key nothing in Calm would make it opaque again.
    calm->add(tint({{0, Color::white()}}));
    auto blink = clip("Blink", 0.5f, true);
    // The first and last keys are equal, so the loop repeats without a jump.
    blink->add(tint({{0, Color::white()}, {0.25f, Color{1, 1, 1, 0.3f}}, {0.5f, Color::white()}}));
    auto c = std::make_shared<Controller>();
    c->add_state("Calm", calm);
    c->add_state("Blink", blink);
    c->add_transition("Calm", "Blink").when_bool("IsNearEndline", true);
    c->add_transition("Blink", "Calm").when_bool("IsNearEndline", false);
    return c;
}

// The end line blinks with the warning, and flashes when something reaches it.
std::shared_ptr<const Controller> end_line_controller() {
    // Takes the warning's states and flag as they are and adds the flash on top, which is why
    // warning_controller returns a controller that can still be changed.
    auto c = warning_controller();
    auto flash = clip("Flash", 0.4f);
    flash->add(tint({{0, Color::white()}, {0.1f, Color{1, 1, 1, 0.2f}}, {0.4f, Color::white()}}));
    c->add_state("Flash", flash);
    c->add_any_state_transition("Flash").on_trigger("EndlineTrigger");
    // Flash goes back to Calm even if it interrupted Blink. If "IsNearEndline" is still set, the
    // transition from Calm resumes the blinking.
    c->add_transition("Flash", "Calm").at_end();
    return c;
}

}  // namespace

// The returned puzzle is not complete yet: the bomb's and the player's pictures and the mystery
// bottle are set by fit_puzzle, once there is a shooter.
MiniPuzzle& make_puzzle(engine::World& world, const Assets& assets) {
    // The slot frames stand apart: the puzzle object's children are its cells.
    auto& slots = world.create("Puzzle Slots");
    // The column grows upwards one unit at a time: slot 0 stands at puzzle_y, slot 2 at puzzle_y +
    // 2.
    for (int k = 0; k < 3; ++k) {
        auto& slot = world.create("Slot" + std::to_string(k), &slots);
        slot.set_local_position({layout::puzzle_x, layout::puzzle_y + static_cast<float>(k), 0});
        slot.add<engine::SpriteRenderer>(assets.sprite("cell_slot"), 1);
    }
    // The animator sits on the slots' parent, so the names in its tracks resolve to the three
    // children.
    auto& slot_flash = slots.add<engine::Animator>(slots_controller());
    auto& panel = world.create("MiniPuzzle");
    panel.set_local_position({layout::puzzle_x, layout::puzzle_y, 0});
    auto& source = panel.add<engine::AudioSource>();
    auto& puzzle = panel.add<MiniPuzzle>();
    puzzle.miniPuzzleAnimator = &slot_flash;
    puzzle.audioSource = &source;
    puzzle.ComboPipe = pipe_template(assets);
    puzzle.mismatchparticle = mismatch_effect();
    puzzle.ComboCompleteColor = gold;
    // Without an audio service the clip keeps its default value and the puzzle is built all the
    // same.
    if (auto* audio = world.services().audio) puzzle.match_clip = audio->load_clip("hit");
    return puzzle;
}

// Copies shooter.spr as it is now, so the shooter must have been given its sprite renderer before
// this call.
void fit_puzzle(MiniPuzzle& puzzle, const Assets& assets, PlayerController& shooter) {
    engine::World& world = puzzle.world();
    auto& bomb_picture = world.create("Bomb Picture");
    // The object only lends its renderer to the puzzle; disabled, it is not drawn in the scene
    // itself.
    bomb_picture.add<engine::SpriteRenderer>(assets.sprite("bomb")).set_enabled(false);
    puzzle.bombSpr = bomb_picture.get<engine::SpriteRenderer>();
    puzzle.playerSpr = shooter.spr;
    engine::Sprite mystery = assets.sprite("bottle_wild");
    puzzle.MysteryBottleTemplate = {"Mystery Bottle", [mystery](engine::GameObject& root) {
                                        root.set_tag("MysteryBottle");
                                        root.set_local_position({0, 2.3f, 0});
                                        root.add<engine::SpriteRenderer>(mystery, 12);
                                    }};
}

// The texts come back in table order: index 0 is red, 1 green, 2 blue. The pointers are borrowed,
// as the world owns the objects.
std::vector<engine::UiText*> make_combo_bar(engine::World& world, const Assets& assets) {
    using engine::UiLayout;
    namespace anchor = engine::ui_anchor;
    // Under the transition cover, so the end panels dim it with the field.
    auto& hud_root = engine::make_canvas(world, "Combo Canvas", 4).game_object();
    std::vector<engine::UiText*> texts;
    const struct {
        const char* colour;
        const char* sprite;
    } combos[] = {{"Red", "bottle_red"}, {"Green", "bottle_green"}, {"Blue", "bottle_blue"}};
    // The bottles stand at 16, 40 and 64. With bottles 11 high, the step of 24 leaves 13 for the
    // counter between two of them.
    float y = 16;
    for (const auto& combo : combos) {
        auto& bottle =
            engine::make_image(world, hud_root, std::string(combo.colour) + "ComboBottle",
                               UiLayout::at(anchor::top_right, {-7, y}, {6, 11}), assets.sprite(combo.sprite));
        auto& text = engine::make_text(world, bottle.game_object(), std::string(combo.colour) + "ComboText",
                                       UiLayout::at(anchor::bottom, {0, 10}, {20, 9}), "", Color::white());
        text.game_object().add<engine::Animator>(combo_text_controller());
        texts.push_back(&text);
        y += 24;
    }
    return texts;
}

// Every height here hangs from zone_top, so a change to the level geometry moves the zone, the
// warning and the line together.
engine::GameObject& make_end_lines(engine::World& world, const Assets& assets) {
    // Just below the lowest bottle a level may start with (its foot is half
    // a bottle below its centre), then the line itself.
    const float zone_top = level_geometry::lowest_target_y - level_geometry::bottle_height * 0.5f - 0.03f;
    auto& zone = world.create("Near End Zone");
    // The zone is 0.15 high and centred 0.075 down, so its upper edge is exactly zone_top. It ends
    // at zone_top - 0.15, while the line's box spans zone_top - 0.17 to - 0.23: a sinking target
    // meets the zone first, then the line.
    zone.set_local_position({0, zone_top - 0.075f, 0});
    auto& zone_box = zone.add<engine::BoxCollider2D>(Vec2{level_geometry::lane_width * 7, 0.15f}, true);
    // The mask limits the zone to targets, so other bodies crossing it do not count; the line's
    // box is set up alike.
    zone_box.category = layer::lines;
    zone_box.mask = layer::targets;

    auto& warning = world.create("Near End Warning");
    warning.set_local_position({layout::side_column_x, zone_top - 0.075f, 0});
    warning.add<engine::SpriteRenderer>(assets.sprite("warning"), 15);
    auto& warning_anim = warning.add<engine::Animator>(warning_controller());

    auto& line = world.create("End Line");
    line.set_local_position({0, zone_top - 0.2f, 0});
    // The drawn line is 3.0625 by 0.03125 units, thinner than the 0.06 of its collider.
    line.add<engine::TiledSpriteRenderer>(assets.sprite("end_line"), Vec2{98.0f / 32.0f, 1.0f / 32.0f}, -60);
    auto& line_box = line.add<engine::BoxCollider2D>(Vec2{level_geometry::lane_width * 7, 0.06f}, true);
    line_box.category = layer::lines;
    line_box.mask = layer::targets;
    auto& line_anim = line.add<engine::Animator>(end_line_controller());
    line.add<Death>();

    // Added last because it points at both animators. The end line's and the warning's controllers
    // share the "IsNearEndline" flag, so one name makes both blink.
    auto& near_end = zone.add<PreEndline>();
    near_end.NearEndlineAnimator = &line_anim;
    near_end.WarningSpriteAnimator = &warning_anim;
    return line;
}

}  // namespace game
