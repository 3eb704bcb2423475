#pragma once
#include "platform/math/Color.h"
#include "platform/ui/UiBuilders.h"

// The game's colours outside the sprites: the UI's gold and ink, the panels,
// and the night behind everything.
namespace game::palette {

inline constexpr engine::Color gold{0.949f, 0.757f, 0.306f, 1};
inline constexpr engine::Color ink{0.07f, 0.08f, 0.16f, 1};
inline constexpr engine::Color panel{0.11f, 0.12f, 0.23f, 0.96f};
inline constexpr engine::Color backdrop{0.11f, 0.12f, 0.23f, 1};
inline constexpr engine::Color pause_button{0.23f, 0.25f, 0.4f, 1};
inline constexpr engine::Color night{0x12 / 255.0f, 0x14 / 255.0f, 0x2a / 255.0f, 1};

// A gold button with a dark label, as every menu uses.
inline engine::ButtonLook gold_button() {
    engine::ButtonLook look;
    look.background = gold;
    look.label_colour = ink;
    return look;
}

}  // namespace game::palette
