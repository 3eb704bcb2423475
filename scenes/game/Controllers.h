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
// A combo counter pops on "Combo_text_anim" and turns gold on "ComboCountComplete".
Controller combo_text();
// The near-end warning blinks while "IsNearEndline" is set.
Controller warning();
// The end line blinks with the warning and flashes on "EndlineTrigger".
Controller end_line();
// A shop pop-up text shows on "nocoin" with a small jump, stays a moment and
// fades out again.
Controller pop_up();
// A character stands, and throws on "Throw" (back to standing by itself).
Controller character(const engine::Sprite& idle, const engine::Sprite& throwing);

}  // namespace game::controllers
