#pragma once
#include "platform/math/Color.h"
#include "platform/ui/UiBuilders.h"

// The game's colours outside the sprites, each one of the shared palette's
// (assets/sprites/palette.txt, key in the comment): the UI's gold and ink,
// the panels, and the night behind everything.
namespace game::palette {

inline constexpr engine::Color gold = engine::Color::from_rgba8(0xf2, 0xc1, 0x4e);        // y
inline constexpr engine::Color ink = engine::Color::from_rgba8(0x12, 0x14, 0x2a);         // n
inline constexpr engine::Color panel = engine::Color::from_rgba8(0x1b, 0x1f, 0x3b, 245);  // 1, a little seen-through
inline constexpr engine::Color backdrop = engine::Color::from_rgba8(0x1b, 0x1f, 0x3b);    // 1
inline constexpr engine::Color slate = engine::Color::from_rgba8(0x3a, 0x3f, 0x66);       // E: plain buttons
inline constexpr engine::Color purple = engine::Color::from_rgba8(0x9a, 0x5a, 0xd8);  // m: the mystery bottle's glass
inline constexpr engine::Color pause_button = slate;
inline constexpr engine::Color night = engine::Color::from_rgba8(0x12, 0x14, 0x2a);  // n

// A gold button with a dark label, as every menu uses.
inline engine::ButtonLook gold_button() {
    engine::ButtonLook look;
    look.background = gold;
    look.label_colour = ink;
    return look;
}

}  // namespace game::palette
