#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: 16-bit samples at 44.1 kHz, mono or stereo
// (stereo interleaved left, right). Clips never change once made, so one
// clip may be shared by every place that plays it.
struct AudioClip {
    static constexpr int sample_rate = 44100;

    std::string name;
    int channels = 1;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double length_seconds() const { return static_cast<double>(frames()) / sample_rate; }
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace engine
