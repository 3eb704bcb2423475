#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one random source, seeded so headless runs repeat.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }

    // An integer in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive) {
        if (max_exclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, max_exclusive - 1)(engine_);
    }
    // A float in [min, max].
    float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

}  // namespace engine
