/*
 * Builds the animation controllers of the game scene. Clips carry tracks that write a property of
 * the animated object or of a named child; each clip becomes a state, and transitions join the
 * states on a trigger, on a bool or at a clip's end. Trigger, bool and child names are plain
 * strings, so renaming one here means renaming it where it is raised or where the object is made.
 * Each call makes a new controller with its own clips.
 */
#include "scenes/game/Controllers.h"

#include <cmath>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "puzzle/Disable.h"
#include "scenes/Palette.h"

namespace game::controllers {
namespace {

using engine::Color;
using Clip = engine::AnimationClip;

// Clips whose state leaves with at_end() are made without `loop`; the looping ones are for states
// with no end of their own, such as rests and moods.
std::shared_ptr<Clip> clip(const char* name, float length, bool loop = false) {
    return std::make_shared<Clip>(name, length, loop);
}

// The alpha of a UI image.
engine::FloatTrack image_alpha(const char* property, std::vector<engine::Keyframe<float>> keys) {
    engine::FloatTrack t;
    t.property = property;
    t.keys = std::move(keys);
    // An object without an image reads as 0 here, and the setter below leaves it alone.
    t.get = [](const engine::GameObject& o) {
        return o.get<engine::UiImage>() ? o.get<engine::UiImage>()->color.a : 0;
    };
    t.set = [](engine::GameObject& o, float a) {
        if (auto* image = o.get<engine::UiImage>()) image->color.a = a;
    };
    return t;
}

// The tint of a sprite or of a tiled sprite.
engine::ColorTrack tint(std::vector<engine::Keyframe<Color>> keys) {
    // The track writes the whole colour, alpha included, so a tint set elsewhere is overwritten
    // while a clip with this track plays.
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

// The height of a UI object in its layout, in whole art pixels.
engine::FloatTrack ui_height(std::vector<engine::Keyframe<float>> keys) {
    engine::FloatTrack t;
    t.property = "layout height";
    t.keys = std::move(keys);
    t.get = [](const engine::GameObject& o) { return o.get<engine::UiRect>() ? o.get<engine::UiRect>()->offset.y : 0; };
    t.set = [](engine::GameObject& o, float y) {
        // Rounding keeps the art on whole pixels: 10.4 is stored as 10, so a move of less than
        // half a pixel from a whole height does not show.
        if (auto* rect = o.get<engine::UiRect>()) rect->offset.y = std::round(y);
    };
    return t;
}

std::shared_ptr<engine::AnimatorController> blinking_warning() {
    auto calm = clip("Calm", 0.1f, true);
    // A single white key looks idle but is needed: it brings back full alpha when Blink is left
    // halfway through a fade.
    calm->add(tint({{0, Color::white()}}));
    auto blink = clip("Blink", 0.5f, true);
    // The first and last keys are equal, so the loop has no jump; alpha falls to 0.3 and returns
    // twice a second.
    blink->add(tint({{0, Color::white()}, {0.25f, Color{1, 1, 1, 0.3f}}, {0.5f, Color::white()}}));
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Calm", calm);
    c->add_state("Blink", blink);
    // The two conditions are opposites on one bool, so the state follows it both ways and the
    // caller only has to keep the bool current.
    c->add_transition("Calm", "Blink").when_bool("IsNearEndline", true);
    c->add_transition("Blink", "Calm").when_bool("IsNearEndline", false);
    return c;
}

}  // namespace

Controller transition() {
    auto cover_alpha = [](std::vector<engine::Keyframe<float>> keys) {
        return image_alpha("cover alpha", std::move(keys));
    };
    auto clear = clip("Clear", 0.1f, true);
    clear->add(cover_alpha({{0, 0}}));
    auto in = clip("In", 0.3f);
    in->add(cover_alpha({{0, 0}, {0.3f, 0.6f}}));
    auto out = clip("Out", 0.3f);
    // Out begins at 0.6, the alpha where In ends, so taking the cover away starts without a step.
    out->add(cover_alpha({{0, 0.6f}, {0.3f, 0}}));
    auto in_out = clip("InOut", 0.7f);
    // The cover is full from retry_cover_time to 0.4 s and gone at 0.7 s. For the keys to stay in
    // time order, retry_cover_time has to lie between 0 and 0.4.
    in_out->add(cover_alpha({{0, 0}, {retry_cover_time, 1}, {0.4f, 1}, {0.7f, 0}}));
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Clear", clear);
    c->add_state("In", in);
    c->add_state("Out", out);
    c->add_state("InOut", in_out);
    c->add_any_state_transition("In").on_trigger("SceneTin");
    c->add_any_state_transition("InOut").on_trigger("SceneTin_out");
    // Only a cover can be taken away: on a clear screen "SceneTout" (a
    // tutorial's close) is used up and shows nothing.
    c->add_transition("In", "Out").on_trigger("SceneTout");
    c->add_transition("InOut", "Out").on_trigger("SceneTout");
    c->add_transition("Clear", "Clear").on_trigger("SceneTout");
    // Out and InOut clear by themselves. In has no such exit, so its dimming lasts until a trigger
    // takes it away.
    c->add_transition("Out", "Clear").at_end();
    c->add_transition("InOut", "Clear").at_end();
    return c;
}

Controller heart() {
    auto full = clip("Full", 0.1f, true);
    full->add(image_alpha("heart alpha", {{0, 1}}));
    auto hurt = clip("Hurt", 0.5f);
    // The heart blinks once, back to full at 0.2 s, then fades to 0.2 by 0.5 s. No transition
    // leads back to Full, so a lost heart stays dim.
    hurt->add(image_alpha("heart alpha", {{0, 1}, {0.1f, 0.2f}, {0.2f, 1}, {0.5f, 0.2f}}));
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Full", full);
    c->add_state("Hurt", hurt);
    c->add_any_state_transition("Hurt").on_trigger("Hurt");
    return c;
}

Controller puzzle_slots() {
    auto rest = clip("Rest", 0.1f, true);
    auto flash = [](const char* name, Color c) {
        // The flash starts at its full colour and ends on white, so Rest needs no track to restore
        // the slots. Each slot is found by its child name.
        auto f = clip(name, 0.3f);
        for (const char* slot : {"Slot0", "Slot1", "Slot2"})
            f->add(engine::TintTrack{slot, {{0, c}, {0.3f, Color::white()}}});
        return f;
    };
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Rest", rest);
    c->add_state("Match", flash("Match", palette::gold));
    c->add_state("Mismatch", flash("Mismatch", Color{1, 0.3f, 0.3f, 1}));
    // With to_self a second match within the 0.3 s starts the flash again from full colour.
    c->add_any_state_transition("Match").on_trigger("Match").to_self();
    c->add_any_state_transition("Mismatch").on_trigger("Mismatch").to_self();
    c->add_transition("Match", "Rest").at_end();
    c->add_transition("Mismatch", "Rest").at_end();
    return c;
}

Controller pipe() {
    auto hidden = clip("Hidden", 0.1f, true);
    // Both events below stand at 0.5 s, this clip's length; if the length changes, their times
    // have to change with it.
    auto pour = clip("Pour", 0.5f);
    // The piece starts a quarter unit above its place, reaches it at 0.25 s and sinks a tenth
    // below it by the end.
    pour->add(engine::OffsetTrack{"Straight", {{0, {0, 0.25f}}, {0.25f, {0, 0}}, {0.5f, {0, -0.1f}}}});
    // First the counter of the match just poured, then the completion check.
    pour->add_event(0.5f, Disable::text_event);
    pour->add_event(0.5f, Disable::end_event);
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Hidden", hidden);
    c->add_state("Pour", pour);
    c->add_any_state_transition("Pour").on_trigger("ComboPipe").to_self();
    c->add_transition("Pour", "Hidden").at_end();
    return c;
}

Controller combo_text(float rest_y) {
    engine::FloatTrack rise;
    rise.property = "counter height";
    rise.get = [](const engine::GameObject& o) {
        return o.get<engine::UiRect>() ? o.get<engine::UiRect>()->offset.y : 0;
    };
    rise.set = [](engine::GameObject& o, float y) {
        if (auto* rect = o.get<engine::UiRect>()) rect->offset.y = std::round(y);
    };
    // UI heights grow downwards: a hop is a smaller offset.
    const float top = rest_y - combo_bounce_height, half = rest_y - combo_bounce_height / 2;
    // With rest_y 18 and a bounce of 4 the offsets would run 18, 14, 18, 16, 18: a full hop, then
    // one of half the height. The last key is at 0.24 s, so a shorter combo_bounce_time would cut
    // the landing off.
    rise.keys = {{0, rest_y}, {0.06f, top}, {0.12f, rest_y}, {0.18f, half}, {0.24f, rest_y}};
    engine::ColorTrack colour;
    colour.property = "text colour";
    // Unlike the height, the colour is read without a check, so this controller belongs only on an
    // object with a UiText.
    colour.get = [](const engine::GameObject& o) { return o.get<engine::UiText>()->color; };
    colour.set = [](engine::GameObject& o, Color c) { o.get<engine::UiText>()->color = c; };
    auto rest = clip("Rest", 0.1f, true);
    auto pop = clip("Pop", combo_bounce_time);
    pop->add(rise);
    auto done = clip("Done", 0.3f);
    colour.keys = {{0, Color::white()}, {0.3f, palette::gold}};
    done->add(colour);
    done->add(rise);  // the count that completes the combo bounces too
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Rest", rest);
    c->add_state("Pop", pop);
    c->add_state("Done", done);
    c->add_any_state_transition("Pop").on_trigger("Combo_text_anim").to_self();
    // Done is not left at its end, and neither Rest nor Pop writes the colour, so a completed
    // count stays gold.
    c->add_any_state_transition("Done").on_trigger("ComboCountComplete");
    c->add_transition("Pop", "Rest").at_end();
    return c;
}

Controller shop_picture(float rest_y, float pixel) {
    auto breathe = clip("Idle", 1.6f, true);
    // Two poses rather than a glide: with rest_y 20 and pixel 1 the offset is 20 for 0.8 s, then
    // 19 until the loop restarts. The 0.01 s between the middle keys makes the step look instant.
    breathe->add(ui_height({{0, rest_y}, {0.8f, rest_y}, {0.81f, rest_y - pixel}, {1.6f, rest_y - pixel}}));
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Idle", breathe);
    return c;
}

Controller pop_up() {
    engine::FloatTrack alpha;
    alpha.property = "text alpha";
    alpha.get = [](const engine::GameObject& o) { return o.get<engine::UiText>()->color.a; };
    alpha.set = [](engine::GameObject& o, float a) { o.get<engine::UiText>()->color.a = a; };
    auto hidden = clip("Hidden", 0.1f, true);
    alpha.keys = {{0, 0}};
    hidden->add(alpha);
    auto pop = clip("Pop", 1.6f);
    // The text is fully visible for 1.2 s and reaches 0 at 1.6 s, the alpha Hidden holds, so the
    // change of state cannot be seen.
    alpha.keys = {{0, 1}, {1.2f, 1}, {1.6f, 0}};
    pop->add(alpha);
    pop->add(engine::ScaleTrack{"", {{0, {1, 1}}, {0.08f, {1.3f, 1.3f}}, {0.2f, {1, 1}}}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Hidden", hidden);
    c->add_state("Pop", pop);
    // Raised again while the text is still up, the trigger restarts it at full alpha instead of
    // letting it fade out.
    c->add_any_state_transition("Pop").on_trigger("nocoin").to_self();
    c->add_transition("Pop", "Hidden").at_end();
    return c;
}

Controller warning() {
    return blinking_warning();
}

Controller end_line() {
    auto c = blinking_warning();
    auto flash = clip("Flash", 0.4f);
    flash->add(tint({{0, Color::white()}, {0.1f, Color{1, 1, 1, 0.2f}}, {0.4f, Color::white()}}));
    c->add_state("Flash", flash);
    c->add_any_state_transition("Flash").on_trigger("EndlineTrigger");
    // Flash always returns to Calm; if IsNearEndline is still true, Calm's own transition then
    // leads on to Blink.
    c->add_transition("Flash", "Calm").at_end();
    return c;
}

Controller character(const CharacterFrames& frames) {
    constexpr float pixel = 1.0f / 32.0f;
    auto stand = clip("Idle", 1.6f, true);
    stand->add(engine::SpriteTrack{"", {{0, frames.idle}}});
    // The figure stands for 0.8 s, then one pixel (1/32 of a unit) higher for the rest of the
    // loop.
    stand->add(engine::OffsetTrack{"", {{0, {0, 0}}, {0.8f, {0, 0}}, {0.81f, {0, pixel}}, {1.6f, {0, pixel}}}});
    auto toss = clip("Throw", 0.2f);
    toss->add(engine::SpriteTrack{"", {{0, frames.throwing}}});
    auto cheer = clip("Happy", 0.6f, true);
    cheer->add(engine::SpriteTrack{"", {{0, frames.happy}}});
    // The hop is over at 0.3 s, and the equal keys up to 0.6 s make a pause on the ground before
    // the next one.
    cheer->add(engine::OffsetTrack{"", {{0, {0, 0}}, {0.15f, {0, cheer_hop}}, {0.3f, {0, 0}}, {0.6f, {0, 0}}}});
    auto mope = clip("Sad", 1.0f, true);
    mope->add(engine::SpriteTrack{"", {{0, frames.sad}}});
    // One key holds for the whole clip, so the figure sits a pixel low all the time it is sad.
    mope->add(engine::OffsetTrack{"", {{0, {0, -pixel}}}});
    mope->add(tint({{0, Color{0.75f, 0.8f, 1, 1}}}));
    auto c = std::make_shared<engine::AnimatorController>();
    c->add_state("Idle", stand);
    c->add_state("Throw", toss);
    c->add_state("Happy", cheer);
    c->add_state("Sad", mope);
    c->add_any_state_transition("Throw").on_trigger("Throw").to_self();
    // A throw ends in Idle whatever came before it, so a mood it interrupted has to be triggered
    // again.
    c->add_transition("Throw", "Idle").at_end();
    // From any state, itself included, so no mood trigger is left waiting.
    c->add_any_state_transition("Happy").on_trigger("Happy").to_self();
    c->add_any_state_transition("Sad").on_trigger("Sad").to_self();
    c->add_any_state_transition("Idle").on_trigger("Stand").to_self();
    return c;
}

}  // namespace game::controllers
