#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/AudioClip.h"
#include "platform/services/SoundRecipe.h"

namespace engine {

// Makes the mono clip a recipe describes. The same recipe always gives the
// same samples (noise comes from a seeded generator, nothing reads the clock).
AudioClip synthesise(std::string name, const SoundRecipe& recipe);
// The same clip's mono samples alone.
std::vector<std::int16_t> synthesise_samples(const SoundRecipe& recipe);
// How many samples synthesise() makes, worked out without making them.
std::size_t synthesised_frames(const SoundRecipe& recipe);

}  // namespace engine
