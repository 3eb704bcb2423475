#pragma once
#include <cstddef>
#include <filesystem>

namespace game {

// The character the save in `data_folder` has selected, for a scene that
// shows the player's character without playing (the menu). The first one,
// which every player owns, where there is no readable save or it selects
// none of the `count` characters or one it does not own. The game scene's
// save manager reports what is wrong with a save; this only reads.
std::size_t selected_character(const std::filesystem::path& data_folder, std::size_t count);

}  // namespace game
