#pragma once
#include <string>

#include "platform/services/AudioClip.h"
#include "platform/services/SoundRecipe.h"

namespace engine {

// Makes the mono clip a recipe describes. The same recipe always gives the
// same samples (noise comes from a seeded generator, nothing reads the clock).
AudioClip synthesise(std::string name, const SoundRecipe& recipe);

}  // namespace engine
