#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/SoundRecipeReader.h"

namespace engine {

// What the fuzzer and the corpus replay hold the sound recipe reader to:
// every mistake is one line that names its source, and a file gives no more sounds than it
// names.
inline std::optional<std::string> sound_recipe_problem(std::string_view text) {
    const SoundRecipeList list = read_sound_recipes(text, "sounds.json");
    for (const std::string& line : list.errors)
        if (line.rfind("sounds.json: ", 0) != 0)
            return "a mistake that does not name its source: " + line;
        else if (line.find('\n') != std::string::npos)
            return "a mistake over more than one line: " + line;
    if (list.recipes.size() > text.size()) return "more sounds than the file could name";
    for (const NamedRecipe& recipe : list.recipes)
        if (recipe.name.empty()) return "a sound without a name";
    return std::nullopt;
}

}  // namespace engine
