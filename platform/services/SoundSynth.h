#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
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

// The same samples made a slice at a time, for a page with no thread to
// make a tune aside: each make() adds at most `samples` more (a tone is
// made whole in its first), so no frame that makes some takes long. The
// recipe must outlive the run.
class SynthesisRun {
public:
    explicit SynthesisRun(const SoundRecipe& recipe);
    ~SynthesisRun();
    SynthesisRun(const SynthesisRun&) = delete;
    SynthesisRun& operator=(const SynthesisRun&) = delete;

    // Makes up to `samples` more; true once every sample is made.
    bool make(std::size_t samples);
    bool done() const;
    // The samples made; the run is spent.
    std::vector<std::int16_t> take();

private:
    struct Song;
    std::unique_ptr<Song> song_;
    const ToneRecipe* tone_ = nullptr;
    std::vector<std::int16_t> samples_;
    bool done_ = false;
};

}  // namespace engine
