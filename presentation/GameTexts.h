#pragma once
#include <string>
#include <vector>

#include "platform/storage/AssetFolder.h"
#include "platform/ui/Texts.h"

namespace game {

// The language tables the game ships, in the order the options offer them:
// <assets>/text/<code>.json.
inline constexpr const char* text_folder = "text";
inline constexpr const char* shipped_languages[] = {"en", "de", "fr", "es", "pt-BR", "pl", "ru"};

// The English texts built into the game, for when its tables cannot be read.
engine::TextTable built_in_english();

// Every shipped table that reads; a missing or broken one adds its
// mistakes to `errors` and is left out (its texts come from English, and
// English from the built-in texts). The language in use is English.
engine::Texts load_game_texts(const engine::AssetFolder& assets, std::vector<std::string>& errors);

}  // namespace game
