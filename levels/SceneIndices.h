#pragma once

namespace game {

// The application's scene list: 0 the title card, 1 the menu, 2 the game.
inline constexpr int boot_scene = 0;
inline constexpr int menu_scene = 1;
inline constexpr int game_scene = 2;

}  // namespace game
