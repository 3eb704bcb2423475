#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/SoundRecipe.h"

namespace engine {

// A sound: 16-bit samples at 44.1 kHz, mono or stereo (stereo interleaved
// left, right), either held here or still to be made from `recipe` (mono,
// `recipe_frames` long) by whoever puts the sound out. Clips never change
// once made, so one clip may be shared by every place that plays it.
struct AudioClip {
    static constexpr int sample_rate = 44100;

    std::string name;
    int channels = 1;
    std::vector<std::int16_t> samples;
    std::shared_ptr<const SoundRecipe> recipe;
    std::size_t recipe_frames = 0;

    std::size_t frames() const {
        if (recipe) return recipe_frames;
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double length_seconds() const { return static_cast<double>(frames()) / sample_rate; }
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace engine
