#pragma once
#include <memory>

#include "platform/anim/AnimatorController.h"
#include "platform/render/Sprite.h"

// The game scene's animations: every state, clip, keyframe and trigger,
// kept apart from where things stand so a blink or a pour is changed here.
namespace game::controllers {

using Controller = std::shared_ptr<const engine::AnimatorController>;

// Seconds until the retry cover is fully closed; the retry waits for it.
inline constexpr float retry_cover_time = 0.3f;

// The scene-transition cover: "SceneTin" dims the field behind a panel,
// "SceneTout" clears it again and "SceneTin_out" closes it completely and
// opens it (a retry).
Controller transition();
// A heart icon fades when it is lost ("Hurt"); a level load puts it back.
Controller heart();
// The puzzle's three slot frames flash gold on "Match", red on "Mismatch".
Controller puzzle_slots();
// The pipe pours for half a second on "ComboPipe"; the pour ends with the
// events the pipe's Disable answers.
Controller pipe();
// A combo counter bounces on "Combo_text_anim" (a hop of a few art pixels
// and a smaller one, back to `rest_y`, its layout's height) and turns gold
// on "ComboCountComplete".
Controller combo_text(float rest_y);
// Seconds the counter's bounce lasts, and its first hop in art pixels.
inline constexpr float combo_bounce_time = 0.3f;
inline constexpr float combo_bounce_height = 4;
// The near-end warning blinks while "IsNearEndline" is set.
Controller warning();
// The end line blinks with the warning and flashes on "EndlineTrigger".
Controller end_line();
// A character's picture in the shop breathes as it does in the field: one
// of its pixels (`pixel` UI pixels) up and down from `rest_y`.
Controller shop_picture(float rest_y, float pixel);
// A shop pop-up text shows on "nocoin" with a small jump, stays a moment and
// fades out again.
Controller pop_up();
// The frames of one character.
struct CharacterFrames {
    engine::Sprite idle, throwing, happy, sad;
};
// A character stands breathing (a one-pixel bob), throws on "Throw" (back
// to standing by itself), hops for joy on "Happy" (a won level), slumps on
// "Sad" (a lost one) and stands again on "Stand" (the next level loads).
Controller character(const CharacterFrames& frames);
// Art pixels the character hops when it cheers.
inline constexpr float cheer_hop = 4.0f / 32.0f;

}  // namespace game::controllers
